/*
 * Presents the program's settings as one tab and turns the user's edits into application commands.
 * Construction creates the controls, connectTo supplies the runner that the handlers depend on,
 * and refresh copies the application's state back into the controls. The controls are raw pointers
 * because their Qt parents own and delete them.
 */
#pragma once

#include "ShownText.h"

#include <QWidget>

#include <functional>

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

    QLineEdit* HtmlDecodePref_WordDecodeStopCHR_TextBox;
    QLineEdit* Audit_Rules_TextBox;
    QLabel* Audit_Rules_Problem;
    QPushButton* HtmlDecodePref_WordDecodeStopCHR_Button;
    QLineEdit* WordFiltersPage_CurrentWordDictionary_Text;
    QPlainTextEdit* WordFiltersPage_WordDictionary;
    QLineEdit* WordFiltersPage_SelectDefaultWordDictionary_Text;
    QComboBox* Defaults_Users_FileExtend_DropDown;
    QCheckBox* TagsOption_USE_META_TITLE;
    QCheckBox* m_showChangesBeforeSaving;
    QCheckBox* m_keepBackupWhenSaving;
    QCheckBox* MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox;

private:
    void HtmlDecodePref_WordDecodeStopCHR_TextBox_Change(const QString& text);
    void WordFiltersPage_WordDictionary_Change();
    void Defaults_Users_FileExtend_DropDown_Click(int index);
    void TagsOption_USE_META_TITLE_Click(bool checked);
    void MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox_Click(bool checked);

    QGroupBox* buildDecoderFrame();
    QGroupBox* buildDictionaryFrame();
    QGroupBox* buildEnvironmentFrame();
    QGroupBox* buildEncoderFrame();
    QGroupBox* buildAuditFrame();
    void auditRulesEntered();
    void connectCommand(const char* name, std::function<void(shell::Commands&)> command);

    CommandRunner* m_runner = nullptr;
    // Destroyed before the text box it was made for, since members go before the QWidget base
    // deletes its children.
    std::unique_ptr<ShownText> m_filterWords;
};

} // namespace keyloom::gui
