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

    void connectTo(CommandRunner& runner);
    // `resetLists`: the extension list shows the current default extension again.
    void refresh(shell::Application& app, bool resetLists);

    QLineEdit* htmlDecodePrefWordDecodeStopCHRTextBox;
    QLineEdit* auditRulesTextBox;
    QLabel* auditRulesProblem;
    QPushButton* htmlDecodePrefWordDecodeStopCHRButton;
    QLineEdit* wordFiltersPageCurrentWordDictionaryText;
    QPlainTextEdit* wordFiltersPageWordDictionary;
    QLineEdit* wordFiltersPageSelectDefaultWordDictionaryText;
    QComboBox* defaultsUsersFileExtendDropDown;
    QCheckBox* tagsOptionUseMetaTitle;
    QCheckBox* metaTagEncodePrefReplaceKnownMetaTagsCheckBox;

private:
    void htmlDecodePrefWordDecodeStopCHRTextBoxChange(const QString& text);
    void wordFiltersPageWordDictionaryChange();
    void defaultsUsersFileExtendDropDownClick(int index);
    void tagsOptionUseMetaTitleClick(bool checked);
    void metaTagEncodePrefReplaceKnownMetaTagsCheckBoxClick(bool checked);

    QGroupBox* buildDecoderFrame();
    QGroupBox* buildDictionaryFrame();
    QGroupBox* buildEnvironmentFrame();
    QGroupBox* buildEncoderFrame();
    QGroupBox* buildAuditFrame();
    void auditRulesEntered();
    void connectCommand(const char* name, std::function<void(shell::Commands&)> command);

    CommandRunner* m_runner = nullptr;
    std::unique_ptr<ShownText> m_filterWords;
};

} // namespace keyloom::gui
