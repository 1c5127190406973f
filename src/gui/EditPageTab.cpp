#include "EditPageTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace keyloom::gui {

EditPageTab::EditPageTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Edit RAW HTML"), this), 0, 0);
    Html_Document_Editor = new QPlainTextEdit(this);
    Html_Document_Editor->setObjectName(QStringLiteral("Html_Document_Editor"));
    Html_Document_Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Html_Document_Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Html_Document_Editor, 1, 0, 1, 5);

    Html_Document_Editor_SearchText = WidgetFactory::lineEdit("Html_Document_Editor_SearchText", this);
    Html_Document_Editor_Find = WidgetFactory::button("Html_Document_Editor_Find", QStringLiteral("Find First"), this);
    Html_Document_Editor_DOFindNext =
        WidgetFactory::button("Html_Document_Editor_DOFindNext", QStringLiteral("Find Next"), this);
    EditHtml_SearchCaseFlag = WidgetFactory::checkBox("EditHtml_SearchCaseFlag", QStringLiteral("Match Case"), this);
    layout->addWidget(Html_Document_Editor_SearchText, 2, 0, 1, 2);
    layout->addWidget(Html_Document_Editor_Find, 2, 2);
    layout->addWidget(Html_Document_Editor_DOFindNext, 2, 3);
    layout->addWidget(EditHtml_SearchCaseFlag, 2, 4);
    layout->setColumnStretch(1, 1);
}

void EditPageTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(Html_Document_Editor_Find, &QPushButton::clicked, this, &EditPageTab::Html_Document_Editor_Find_Click);
    connect(Html_Document_Editor_DOFindNext, &QPushButton::clicked, this,
            &EditPageTab::Html_Document_Editor_DOFindNext_Click);
    connect(EditHtml_SearchCaseFlag, &QCheckBox::clicked, this, &EditPageTab::EditHtml_SearchCaseFlag_Click);
}

void EditPageTab::Html_Document_Editor_Find_Click()
{
    m_runner->run([text = ByteCodec::toBytes(Html_Document_Editor_SearchText->text())](shell::Commands& c) {
        c.pages.findInPage(text);
    });
}

void EditPageTab::Html_Document_Editor_DOFindNext_Click()
{
    m_runner->run([text = ByteCodec::toBytes(Html_Document_Editor_SearchText->text())](shell::Commands& c) {
        c.pages.findNextInPage(text);
    });
}

void EditPageTab::EditHtml_SearchCaseFlag_Click(bool checked)
{
    m_runner->run([checked](shell::Commands& c) { c.options.setCheckBox("EditHtml_SearchCaseFlag", checked); });
}

void EditPageTab::refresh(shell::Application& app)
{
    const QSignalBlocker blocker(EditHtml_SearchCaseFlag);
    EditHtml_SearchCaseFlag->setChecked(app.checks().searchMatchCase);
}

} // namespace keyloom::gui
