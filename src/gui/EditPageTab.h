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

    QPlainTextEdit* Html_Document_Editor;
    QLineEdit* Html_Document_Editor_SearchText;
    QPushButton* Html_Document_Editor_Find;
    QPushButton* Html_Document_Editor_DOFindNext;
    QCheckBox* EditHtml_SearchCaseFlag;

private:
    void Html_Document_Editor_Find_Click();
    void Html_Document_Editor_DOFindNext_Click();
    void EditHtml_SearchCaseFlag_Click(bool checked);

    CommandRunner* m_runner = nullptr;
};

} // namespace keyloom::gui
