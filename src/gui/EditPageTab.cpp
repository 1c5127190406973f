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
    htmlDocumentEditor = new QPlainTextEdit(this);
    htmlDocumentEditor->setObjectName(QStringLiteral("Html_Document_Editor"));
    htmlDocumentEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    htmlDocumentEditor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(htmlDocumentEditor, 1, 0, 1, 5);

    htmlDocumentEditorSearchText = WidgetFactory::lineEdit("Html_Document_Editor_SearchText", this);
    htmlDocumentEditorFind = WidgetFactory::button("Html_Document_Editor_Find", QStringLiteral("Find First"), this);
    htmlDocumentEditorDOFindNext =
        WidgetFactory::button("Html_Document_Editor_DOFindNext", QStringLiteral("Find Next"), this);
    editHtmlSearchCaseFlag = WidgetFactory::checkBox("EditHtml_SearchCaseFlag", QStringLiteral("Match Case"), this);
    layout->addWidget(htmlDocumentEditorSearchText, 2, 0, 1, 2);
    layout->addWidget(htmlDocumentEditorFind, 2, 2);
    layout->addWidget(htmlDocumentEditorDOFindNext, 2, 3);
    layout->addWidget(editHtmlSearchCaseFlag, 2, 4);
    layout->setColumnStretch(1, 1);
}

void EditPageTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(htmlDocumentEditorFind, &QPushButton::clicked, this, &EditPageTab::htmlDocumentEditorFindClick);
    connect(htmlDocumentEditorDOFindNext, &QPushButton::clicked, this, &EditPageTab::htmlDocumentEditorDOFindNextClick);
    connect(editHtmlSearchCaseFlag, &QCheckBox::clicked, this, &EditPageTab::editHtmlSearchCaseFlagClick);
}

void EditPageTab::htmlDocumentEditorFindClick()
{
    m_runner->run([text = m_runner->codec().toBytes(htmlDocumentEditorSearchText->text())](shell::Commands& c) {
        c.pages.findInPage(text);
    });
}

void EditPageTab::htmlDocumentEditorDOFindNextClick()
{
    m_runner->run([text = m_runner->codec().toBytes(htmlDocumentEditorSearchText->text())](shell::Commands& c) {
        c.pages.findNextInPage(text);
    });
}

void EditPageTab::editHtmlSearchCaseFlagClick(bool checked)
{
    m_runner->run([checked](shell::Commands& c) { c.options.setCheckBox("EditHtml_SearchCaseFlag", checked); });
}

void EditPageTab::refresh(shell::Application& app)
{
    const QSignalBlocker blocker(editHtmlSearchCaseFlag);
    editHtmlSearchCaseFlag->setChecked(app.checks().searchMatchCase);
}

} // namespace keyloom::gui
