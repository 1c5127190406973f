/*
 * Shows the body text of the page with its word count and lets the user save it. Saving goes
 * through the runner as a command, so connectTo must be called before the button works. The
 * display is split in two: refresh updates only the count, and refreshBody hands the text to
 * m_body, which fills the box.
 */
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
    Body_Word_Count_label2 = WidgetFactory::label("Body_Word_Count_label2", QString(), this);
    layout->addWidget(Body_Word_Count_label2, 0, 1, Qt::AlignRight);
    ScanKeyWords_StrippedHTMLDocument_TextBox =
        WidgetFactory::resultBox("ScanKeyWords_StrippedHTMLDocument_TextBox", this);
    // Overrides the no-wrap mode that resultBox sets, so body text wraps at the box's width.
    ScanKeyWords_StrippedHTMLDocument_TextBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(ScanKeyWords_StrippedHTMLDocument_TextBox, 1, 0, 1, 3);
    layout->addWidget(WidgetFactory::flagCheckBox("ViewBody_ShowRAWBODY_CHeckBox", this), 2, 0);
    ViewBody_SaveAs = WidgetFactory::button("ViewBody_SaveAs", QStringLiteral("Save Body As"), this);
    layout->addWidget(ViewBody_SaveAs, 2, 2);
    layout->setColumnStretch(1, 1);

    // ShownText takes the box by reference, so the box has to exist first.
    m_body =
        std::make_unique<ShownText>(*ScanKeyWords_StrippedHTMLDocument_TextBox, ShownText::LongLines::BreakForDisplay);
}

void ViewBodyTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(ViewBody_SaveAs, &QPushButton::clicked, this, &ViewBodyTab::ViewBody_SaveAs_Click);
}

void ViewBodyTab::ViewBody_SaveAs_Click()
{
    m_runner->run([](shell::Commands& c) { c.results.saveBodyText(); });
}

void ViewBodyTab::refresh(const shell::Application& app)
{
    Body_Word_Count_label2->setText(ByteCodec::toText(app.outputs().wordCountLabel));
}

// Kept apart from refresh so that the caller can skip the body text when only the count is needed.
void ViewBodyTab::refreshBody(const shell::Application& app) { m_body->show(app.outputs().bodyText); }

} // namespace keyloom::gui
