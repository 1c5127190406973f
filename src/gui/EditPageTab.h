#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "Edit Page": the raw page in an editor, with a text search. The editor's
// text is set by the core through the page editor, never by a refresh.
class EditPageTab : public QWidget {
public:
    explicit EditPageTab(QWidget* parent = nullptr);

    void connectTo(CommandRunner& runner);
    void refresh(shell::Application& app);

    QPlainTextEdit* htmlDocumentEditor;
    QLineEdit* htmlDocumentEditorSearchText;
    QPushButton* htmlDocumentEditorFind;
    QPushButton* htmlDocumentEditorDOFindNext;
    QCheckBox* editHtmlSearchCaseFlag;

private:
    void htmlDocumentEditorFindClick();
    void htmlDocumentEditorDOFindNextClick();
    void editHtmlSearchCaseFlagClick(bool checked);

    CommandRunner* m_runner = nullptr;
};

} // namespace keyloom::gui
