/*
 * Shows the raw page in a plain text editor with a search row below it, and sends searches to the
 * core as commands. The constructor wraps the editor in a QtPageEditor, so pageEditor() can be
 * handed to the core before connectTo() is called. connectTo() must come before the first search,
 * as the slots use the runner it stores.
 */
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
#include <QTextDocument>

namespace keyloom::gui {

EditPageTab::EditPageTab(ByteCodec& codec, QtPageEditor::PageSource pageSource, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Edit RAW HTML"), this), 0, 0);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("Html_Document_Editor"));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_editor, 1, 0, 1, 5);

    m_searchText = WidgetFactory::lineEdit("Html_Document_Editor_SearchText", this);
    m_findFirst = WidgetFactory::button("Html_Document_Editor_Find", QStringLiteral("Find First"), this);
    m_findNext = WidgetFactory::button("Html_Document_Editor_DOFindNext", QStringLiteral("Find Next"), this);
    m_matchCase = WidgetFactory::checkBox("EditHtml_SearchCaseFlag", QStringLiteral("Match Case"), this);
    layout->addWidget(m_searchText, 2, 0, 1, 2);
    layout->addWidget(m_findFirst, 2, 2);
    layout->addWidget(m_findNext, 2, 3);
    layout->addWidget(m_matchCase, 2, 4);
    // The search box spans columns 0 and 1, so it takes the spare width while the buttons keep
    // theirs.
    layout->setColumnStretch(1, 1);

    m_pageEditor = std::make_unique<QtPageEditor>(*m_editor, codec, std::move(pageSource));
}

void EditPageTab::connectTo(CommandRunner& runner, std::function<void()> editedChanged)
{
    m_runner = &runner;
    connect(m_findFirst, &QPushButton::clicked, this, &EditPageTab::findFirst);
    connect(m_findNext, &QPushButton::clicked, this, &EditPageTab::findNext);
    connect(m_matchCase, &QCheckBox::clicked, this, &EditPageTab::setMatchCase);
    // The pieces of a page going into the editor are no edit.
    connect(m_editor->document(), &QTextDocument::modificationChanged, this,
            [this, editedChanged = std::move(editedChanged)] {
                // modificationChanged comes when the document's modified state flips, not at each
                // key press.
                if (!m_pageEditor->filling())
                    editedChanged();
            });
}

void EditPageTab::findFirst()
{
    m_runner->run(
        [text = m_runner->codec().toBytes(m_searchText->text())](shell::Commands& c) { c.pages.findInPage(text); });
}

void EditPageTab::findNext()
{
    // The box is read again, so a text changed since Find First is the one searched for.
    m_runner->run(
        [text = m_runner->codec().toBytes(m_searchText->text())](shell::Commands& c) { c.pages.findNextInPage(text); });
}

void EditPageTab::setMatchCase(bool checked)
{
    // The find commands carry no case choice; it reaches the core here, with a member pointer
    // naming the check to set.
    m_runner->run(
        [checked](shell::Commands& c) { c.options.setCheck(&shell::WindowChecks::searchMatchCase, checked); });
}

void EditPageTab::refresh(shell::Application& app)
{
    const QSignalBlocker blocker(m_matchCase);
    m_matchCase->setChecked(app.checks().searchMatchCase);
    // A fetched page can be read and searched but not typed into.
    m_editor->setReadOnly(app.shownPageFetched());
}

} // namespace keyloom::gui
