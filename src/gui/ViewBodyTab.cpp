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
    bodyWordCountLabel2 = WidgetFactory::label("Body_Word_Count_label2", QString(), this);
    layout->addWidget(bodyWordCountLabel2, 0, 1, Qt::AlignRight);
    scanKeyWordsStrippedHTMLDocumentTextBox =
        WidgetFactory::resultBox("ScanKeyWords_StrippedHTMLDocument_TextBox", this);
    scanKeyWordsStrippedHTMLDocumentTextBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(scanKeyWordsStrippedHTMLDocumentTextBox, 1, 0, 1, 3);
    layout->addWidget(WidgetFactory::flagCheckBox("ViewBody_ShowRAWBODY_CHeckBox", this), 2, 0);
    viewBodySaveAs = WidgetFactory::button("ViewBody_SaveAs", QStringLiteral("Save Body As"), this);
    layout->addWidget(viewBodySaveAs, 2, 2);
    layout->setColumnStretch(1, 1);

    m_body =
        std::make_unique<ShownText>(*scanKeyWordsStrippedHTMLDocumentTextBox, ShownText::LongLines::BreakForDisplay);
}

void ViewBodyTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(viewBodySaveAs, &QPushButton::clicked, this, &ViewBodyTab::viewBodySaveAsClick);
}

void ViewBodyTab::viewBodySaveAsClick()
{
    m_runner->run([](shell::Commands& c) { c.results.saveBodyText(); });
}

void ViewBodyTab::refresh(const shell::Application& app)
{
    bodyWordCountLabel2->setText(m_runner->codec().toText(app.outputs().wordCountLabel));
}

void ViewBodyTab::refreshBody(const shell::Application& app)
{
    m_body->show(app.outputs().bodyText, m_runner->codec());
}

} // namespace keyloom::gui
