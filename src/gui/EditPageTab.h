#pragma once

#include "QtPageEditor.h"

#include <QWidget>

#include <functional>
#include <memory>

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
    // `pageSource` gives the page the editor shows once it is filled.
    explicit EditPageTab(ByteCodec& codec, QtPageEditor::PageSource pageSource, QWidget* parent = nullptr);

    // `editedChanged` runs when the user's first edit marks the page edited, or a save unmarks it.
    void connectTo(CommandRunner& runner, std::function<void()> editedChanged);
    void refresh(shell::Application& app);

    QtPageEditor& pageEditor() { return *m_pageEditor; }

private:
    void findFirst();
    void findNext();
    void setMatchCase(bool checked);

    QPlainTextEdit* m_editor;
    QLineEdit* m_searchText;
    QPushButton* m_findFirst;
    QPushButton* m_findNext;
    QCheckBox* m_matchCase;
    std::unique_ptr<QtPageEditor> m_pageEditor;
    CommandRunner* m_runner = nullptr;
};

} // namespace keyloom::gui
