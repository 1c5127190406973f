/*
 * Declares a tab whose widgets are public members and whose command handlers are private. A user
 * of the class constructs it, connects it to a runner, and then calls refresh() whenever the
 * core's state may have changed.
 */
#pragma once

#include "ShownText.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "Scan Keywords": load and rescan, the keyword options, the additional
// keywords and the three result boxes.
class ScanKeywordsTab : public QWidget {
public:
    explicit ScanKeywordsTab(QWidget* parent = nullptr);

    void connectTo(CommandRunner& runner);
    void refresh(const shell::Application& app);

    // The build functions set these pointers during construction. Qt's parent-child tree owns the
    // widgets, so they must not be deleted through these members.
    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* usersMetatagsTextBox;
    QPushButton* usersMetatagsClearCommand;
    QComboBox* keyWordsMinKeyWordMatchesDropDown;
    QPlainTextEdit* scanKeyWordsDocumentWordCountTextBox;
    QPlainTextEdit* scanKeyWordsKeyWordMatchesTextBox;
    QPlainTextEdit* scanKeyWordsKeyWordDensityTextBox;
    QLabel* bodyWordCountLabel;

private:
    void command1Click();
    void command2Click();
    void usersMetatagsTextBoxChange(const QString& text);
    void usersMetatagsClearCommandClick();
    void keyWordsMinKeyWordMatchesDropDownChange(const QString& text);

    QWidget* buildOptions();
    QWidget* buildResults();

    // Null until connectTo() is called, and not owned by the tab.
    CommandRunner* m_runner = nullptr;
    // These refer to child widgets. Members are destroyed before the QWidget base deletes its
    // children, so the references stay valid for as long as they exist.
    std::unique_ptr<ShownText> m_wordCounts;
    std::unique_ptr<ShownText> m_matches;
    std::unique_ptr<ShownText> m_densities;
};

} // namespace keyloom::gui
