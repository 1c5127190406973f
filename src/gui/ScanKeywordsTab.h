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

    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* Users_METATAGS_TextBox;
    QPushButton* Users_METATAGS_Clear_Command;
    QComboBox* KeyWords_MinKeyWordMatches_DropDown;
    QPlainTextEdit* ScanKeyWords_DocumentWordCount_TextBox;
    QPlainTextEdit* ScanKeyWords_KeyWordMatches_TextBox;
    QPlainTextEdit* ScanKeyWords_KeyWordDensity_TextBox;
    QLabel* Body_Word_Count_Label;

private:
    void Command1_Click();
    void Command2_Click();
    void Users_METATAGS_TextBox_Change(const QString& text);
    void Users_METATAGS_Clear_Command_Click();
    void KeyWords_MinKeyWordMatches_DropDown_Change(const QString& text);

    QWidget* buildOptions();
    QWidget* buildResults();

    CommandRunner* m_runner = nullptr;
    std::unique_ptr<ShownText> m_wordCounts;
    std::unique_ptr<ShownText> m_matches;
    std::unique_ptr<ShownText> m_densities;
};

} // namespace keyloom::gui
