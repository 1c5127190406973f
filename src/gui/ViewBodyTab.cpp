#include "ViewBodyTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace keyloom::gui {

ViewBodyTab::ViewBodyTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Stripped Document Body"), this), 0, 0);
    m_wordCount = WidgetFactory::label("Body_Word_Count_label2", QString(), this);
    layout->addWidget(m_wordCount, 0, 1, Qt::AlignRight);
    m_bodyBox = WidgetFactory::resultBox("ScanKeyWords_StrippedHTMLDocument_TextBox", this);
    m_bodyBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(m_bodyBox, 1, 0, 1, 3);
    layout->addWidget(WidgetFactory::flagCheckBox("ViewBody_ShowRAWBODY_CHeckBox", this), 2, 0);
    m_saveBodyAs = WidgetFactory::button("ViewBody_SaveAs", QStringLiteral("Save Body As"), this);
    layout->addWidget(m_saveBodyAs, 2, 2);
    layout->setColumnStretch(1, 1);

    m_body = std::make_unique<ShownText>(*m_bodyBox, ShownText::LongLines::BreakForDisplay);
}

void ViewBodyTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(m_saveBodyAs, &QPushButton::clicked, this, &ViewBodyTab::saveBodyAs);
}

void ViewBodyTab::saveBodyAs()
{
    m_runner->run([](shell::Commands& c) { c.results.saveBodyText(); });
}

void ViewBodyTab::refresh(const shell::Application& app)
{
    m_wordCount->setText(m_runner->codec().toText(app.outputs().wordCountLabel));
}

void ViewBodyTab::refreshBody(const shell::Application& app)
{
    m_body->show(app.outputs().bodyText, m_runner->codec());
}

} // namespace keyloom::gui
