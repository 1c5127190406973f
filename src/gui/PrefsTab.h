#pragma once

#include "CommandButtons.h"
#include "ShownText.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
struct Commands;
} // namespace keyloom::shell

namespace keyloom::gui {

class CommandRunner;

// "Prefs": decoder and encoder options, the word delimiters, the filter
// dictionary with its commands and the default page extension.
class PrefsTab : public QWidget {
public:
    explicit PrefsTab(QWidget* parent = nullptr);

    // Call this once: a second call would add the connections again, and one click would then run
    // its command twice. The runner is not owned and must stay alive while the controls can still
    // send signals.
    void connectTo(CommandRunner& runner);
    // `resetLists`: the extension list shows the current default extension again.
    void refresh(shell::Application& app, bool resetLists);

private:
    QCheckBox* tagsOptionUseMetaTitle;

    void setWordDelimiters(const QString& text);
    void setFilterWords();
    void choosePageExtension(int index);
    void tagsOptionUseMetaTitleClick(bool checked);

    QGroupBox* buildDecoderFrame();
    QGroupBox* buildDictionaryFrame();
    QGroupBox* buildEnvironmentFrame();
    QGroupBox* buildEncoderFrame();
    QGroupBox* buildAuditFrame();
    void auditRulesEntered();

    QLineEdit* m_wordDelimiters;
    QLineEdit* m_auditRules;
    QLabel* m_auditRulesProblem;
    QLineEdit* m_currentDictionary;
    QPlainTextEdit* m_filterWordsBox;
    QLineEdit* m_defaultDictionary;
    QComboBox* m_pageExtension;
    CommandButtons m_commands;
    CommandRunner* m_runner = nullptr;
    // Destroyed before the text box it was made for, since members go before the QWidget base
    // deletes its children.
    std::unique_ptr<ShownText> m_filterWords;
};

} // namespace keyloom::gui
