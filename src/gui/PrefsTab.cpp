#include "PrefsTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"
#include "base/OptionFlags.h"
#include "metatags/Presets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include <optional>

namespace keyloom::gui {

namespace {

constexpr int kSpareDelimiters = 10;

// Every text the program keeps ends its lines with CR LF.
constexpr std::string_view kLineEnd = "\r\n";

QLineEdit* nameBox(std::string_view name, QWidget* parent)
{
    QLineEdit* box = WidgetFactory::lineEdit(name, parent);
    box->setReadOnly(true);
    return box;
}

void showText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

PrefsTab::PrefsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildDecoderFrame(), 0, 0);
    layout->addWidget(buildDictionaryFrame(), 0, 1, 3, 1);
    layout->addWidget(buildEnvironmentFrame(), 1, 0);
    layout->addWidget(buildEncoderFrame(), 2, 0);
    layout->addWidget(buildAuditFrame(), 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(2, 1);

    m_filterWords = std::make_unique<ShownText>(*wordFiltersPageWordDictionary);
}

QGroupBox* PrefsTab::buildDecoderFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("HTML Decoder Prefs"), this);
    auto* layout = new QGridLayout(frame);
    int row = 0;
    for (const char* name : {"HtmlDecodePref_IncludeMetaDizzyWithBody_CheckBox",
                             "HtmlDecodePref_IncludeBODYTEXT_CheckBox", "HtmlDecodePref_IncludeALTTEXT_CheckBox",
                             "HtmlDecodePref_IncludeTitleWithBody_CheckBox", "WordMatch_UnicodeWords_CheckBox"})
        layout->addWidget(WidgetFactory::flagCheckBox(name, frame), row++, 0, 1, 2);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Word Delimiters"), frame), row++, 0, 1, 2);
    htmlDecodePrefWordDecodeStopCHRTextBox = WidgetFactory::lineEdit("HtmlDecodePref_WordDecodeStopCHR_TextBox", frame);
    htmlDecodePrefWordDecodeStopCHRButton =
        WidgetFactory::button("HtmlDecodePref_WordDecodeStopCHR_Button", QStringLiteral("Defaults"), frame);
    // The whole standard set stays in view, with room for a few more.
    htmlDecodePrefWordDecodeStopCHRTextBox->setMinimumWidth(
        htmlDecodePrefWordDecodeStopCHRTextBox->fontMetrics().horizontalAdvance(
            ByteCodec::programText(base::defaultWordDelimiters())) +
        WidgetFactory::textWidth(*htmlDecodePrefWordDecodeStopCHRTextBox, kSpareDelimiters));
    layout->addWidget(htmlDecodePrefWordDecodeStopCHRTextBox, row, 0);
    layout->setColumnStretch(0, 1);
    layout->addWidget(htmlDecodePrefWordDecodeStopCHRButton, row, 1);
    return frame;
}

QGroupBox* PrefsTab::buildAuditFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Audit Rules"), this);
    auto* layout = new QGridLayout(frame);
    auditRulesTextBox = WidgetFactory::lineEdit("Audit_Rules_TextBox", frame);
    auditRulesTextBox->setPlaceholderText(QStringLiteral("e.g. title-length=30-65; meta-keywords=off"));
    auditRulesTextBox->setToolTip(QStringLiteral(
        "CODE=off|notice|warning|error or a threshold (title-length, title-width, description-length, "
        "description-width, alt-length, text-words, focus-density), separated by ';'; press Enter to keep them"));
    layout->addWidget(auditRulesTextBox, 0, 0);
    auditRulesProblem = WidgetFactory::label("Audit_Rules_Problem", QString(), frame);
    layout->addWidget(auditRulesProblem, 1, 0);
    return frame;
}

void PrefsTab::auditRulesEntered()
{
    const std::string text = auditRulesTextBox->text().toStdString();
    std::optional<std::string> problem;
    m_runner->run([&](shell::Commands& c) { problem = c.options.setAuditRules(text); });
    auditRulesProblem->setText(problem ? QString::fromStdString(*problem) : QString());
}

QGroupBox* PrefsTab::buildDictionaryFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Filter Dictionary"), this);
    frame->setObjectName(QStringLiteral("Frame6"));
    auto* layout = new QGridLayout(frame);
    wordFiltersPageCurrentWordDictionaryText = nameBox("WordFiltersPage_CurrentWordDictionary_Text", frame);
    layout->addWidget(wordFiltersPageCurrentWordDictionaryText, 0, 0, 1, 2);

    wordFiltersPageWordDictionary = new QPlainTextEdit(frame);
    wordFiltersPageWordDictionary->setObjectName(QStringLiteral("WordFiltersPage_WordDictionary"));
    wordFiltersPageWordDictionary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    wordFiltersPageWordDictionary->setToolTip(
        QStringLiteral("Enter your filter words within this text box, once your done, hit Resort"));
    layout->addWidget(wordFiltersPageWordDictionary, 1, 0);

    auto* commands = new QVBoxLayout;
    const std::pair<const char*, const char*> buttons[] = {
        {"EditWordFilters_LoadDictionary", "Load"},
        {"EditWordFilters_SAVE", "Save"},
        {"EditWordFilters_SAVEAS", "Save As"},
        {"EditWordFilters_MergeDictionary", "Merge"},
        {"EditWordFilters_ClearDictionary", "Clear"},
        {"EditWordFilters_ResortUpdateFilters", "Resort"},
        {"Command9", "Defaults"},
    };
    for (const auto& [name, caption] : buttons)
        commands->addWidget(WidgetFactory::button(name, QString::fromLatin1(caption), frame));
    commands->addStretch(1);
    layout->addLayout(commands, 1, 1);

    auto* defaults = new QHBoxLayout;
    defaults->addWidget(WidgetFactory::label("Label6", QStringLiteral("Default Filter Dictionary"), frame));
    wordFiltersPageSelectDefaultWordDictionaryText = nameBox("WordFiltersPage_SelectDefaultWordDictionary_Text", frame);
    defaults->addWidget(wordFiltersPageSelectDefaultWordDictionaryText, 1);
    defaults->addWidget(WidgetFactory::button("WordFiltersPage_SelectDefaultWordDictionary_Button",
                                              QStringLiteral("Select Default"), frame));
    defaults->addWidget(WidgetFactory::button("WordFiltersPage_ResetDefaultWordDictionary_Button",
                                              QStringLiteral("Reset Default"), frame));
    layout->addLayout(defaults, 2, 0, 1, 2);
    return frame;
}

QGroupBox* PrefsTab::buildEnvironmentFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Environment Prefs"), this);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Default File Extension"), frame));
    defaultsUsersFileExtendDropDown = WidgetFactory::comboBox("Defaults_Users_FileExtend_DropDown", true, frame);
    for (const std::string& entry : metatags::fileExtensionEntries())
        defaultsUsersFileExtendDropDown->addItem(ByteCodec::programText(entry));
    layout->addWidget(defaultsUsersFileExtendDropDown, 1);
    return frame;
}

QGroupBox* PrefsTab::buildEncoderFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("HTML Encoder Prefs"), this);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(WidgetFactory::flagCheckBox("MetaTagEncodePref_UseComaSpaceBetweenKeyWords_CheckBox", frame));
    tagsOptionUseMetaTitle =
        WidgetFactory::checkBox("TagsOption_USE_META_TITLE", QStringLiteral("Include Optional META TITLE"), frame);
    layout->addWidget(tagsOptionUseMetaTitle);
    metaTagEncodePrefReplaceKnownMetaTagsCheckBox = WidgetFactory::checkBox(
        "MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox", QStringLiteral("Replace Known META TAGS"), frame);
    layout->addWidget(metaTagEncodePrefReplaceKnownMetaTagsCheckBox);
    layout->addWidget(WidgetFactory::flagCheckBox("MetaTagEncodePref_SwapContentAndNameOrder_CheckBox", frame));
    m_showChangesBeforeSaving = WidgetFactory::checkBox(shell::kShowChangesBeforeSavingControl,
                                                        QStringLiteral("Show Changes Before Saving"), frame);
    layout->addWidget(m_showChangesBeforeSaving);
    m_keepBackupWhenSaving = WidgetFactory::checkBox(shell::kKeepBackupWhenSavingControl,
                                                     QStringLiteral("Keep A Backup When Saving"), frame);
    layout->addWidget(m_keepBackupWhenSaving);
    layout->addStretch(1);
    return frame;
}

void PrefsTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    connect(htmlDecodePrefWordDecodeStopCHRTextBox, &QLineEdit::textEdited, this,
            &PrefsTab::htmlDecodePrefWordDecodeStopCHRTextBoxChange);
    connect(wordFiltersPageWordDictionary, &QPlainTextEdit::textChanged, this,
            &PrefsTab::wordFiltersPageWordDictionaryChange);
    connect(auditRulesTextBox, &QLineEdit::returnPressed, this, &PrefsTab::auditRulesEntered);
    connect(defaultsUsersFileExtendDropDown, &QComboBox::activated, this,
            &PrefsTab::defaultsUsersFileExtendDropDownClick);
    connect(tagsOptionUseMetaTitle, &QCheckBox::clicked, this, &PrefsTab::tagsOptionUseMetaTitleClick);
    connect(metaTagEncodePrefReplaceKnownMetaTagsCheckBox, &QCheckBox::clicked, this,
            &PrefsTab::metaTagEncodePrefReplaceKnownMetaTagsCheckBoxClick);
    for (auto [box, control] : {std::pair{m_showChangesBeforeSaving, shell::kShowChangesBeforeSavingControl},
                                std::pair{m_keepBackupWhenSaving, shell::kKeepBackupWhenSavingControl}})
        connect(box, &QCheckBox::clicked, this, [this, control = control](bool checked) {
            m_runner->run([control, checked](shell::Commands& c) { c.options.setCheckBox(control, checked); });
        });

    using shell::Application;
    connectCommand("HtmlDecodePref_WordDecodeStopCHR_Button",
                   [](shell::Commands& c) { c.options.resetWordDelimiters(); });
    connectCommand("EditWordFilters_LoadDictionary", [](shell::Commands& c) { c.filterPage.loadDictionary(); });
    connectCommand("EditWordFilters_SAVE", [](shell::Commands& c) { c.filterPage.saveDictionary(); });
    connectCommand("EditWordFilters_SAVEAS", [](shell::Commands& c) { c.filterPage.saveDictionaryAs(); });
    connectCommand("EditWordFilters_MergeDictionary", [](shell::Commands& c) { c.filterPage.mergeDictionary(); });
    connectCommand("EditWordFilters_ClearDictionary", [](shell::Commands& c) { c.filterPage.clearDictionary(); });
    connectCommand("EditWordFilters_ResortUpdateFilters", [](shell::Commands& c) { c.filterPage.resortDictionary(); });
    connectCommand("Command9", [](shell::Commands& c) { c.filterPage.restoreStandardDictionary(); });
    connectCommand("WordFiltersPage_SelectDefaultWordDictionary_Button",
                   [](shell::Commands& c) { c.filterPage.chooseDefaultDictionary(); });
    connectCommand("WordFiltersPage_ResetDefaultWordDictionary_Button",
                   [](shell::Commands& c) { c.filterPage.resetDefaultDictionary(); });
}

void PrefsTab::connectCommand(const char* name, std::function<void(shell::Commands&)> command)
{
    auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
    Q_ASSERT(button);
    connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] { m_runner->run(command); });
}

void PrefsTab::htmlDecodePrefWordDecodeStopCHRTextBoxChange(const QString& text)
{
    m_runner->run(
        [bytes = m_runner->codec().toBytes(text)](shell::Commands& c) { c.options.setWordDelimiters(bytes); });
}

void PrefsTab::wordFiltersPageWordDictionaryChange()
{
    std::string bytes = m_runner->codec().toBytes(wordFiltersPageWordDictionary->document()->toRawText(), kLineEnd);
    m_runner->run([this, &bytes](shell::Commands& c) {
        m_filterWords->changedByUser(bytes);
        c.filterPage.setDictionaryText(std::move(bytes));
    });
}

void PrefsTab::defaultsUsersFileExtendDropDownClick(int index)
{
    m_runner->run([text = m_runner->codec().toBytes(defaultsUsersFileExtendDropDown->itemText(index))](
                      shell::Commands& c) { c.options.chooseFileExtension(text); });
}

void PrefsTab::tagsOptionUseMetaTitleClick(bool checked)
{
    m_runner->run([checked](shell::Commands& c) { c.options.setCheckBox("TagsOption_USE_META_TITLE", checked); });
}

void PrefsTab::metaTagEncodePrefReplaceKnownMetaTagsCheckBoxClick(bool checked)
{
    m_runner->run([checked](shell::Commands& c) {
        c.options.setCheckBox("MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox", checked);
    });
}

void PrefsTab::refresh(shell::Application& app, bool resetLists)
{
    showText(htmlDecodePrefWordDecodeStopCHRTextBox, m_runner->codec().toText(app.flags().wordDelimiters));
    if (!auditRulesTextBox->hasFocus() && auditRulesProblem->text().isEmpty())
        showText(auditRulesTextBox, QString::fromStdString(app.flags().auditRules));
    m_filterWords->show(app.filterBoxText(), m_runner->codec());
    showText(wordFiltersPageCurrentWordDictionaryText, ByteCodec::fileNameToText(app.currentDictionaryName()));
    showText(wordFiltersPageSelectDefaultWordDictionaryText, ByteCodec::fileNameToText(app.defaultDictionaryName()));
    if (resetLists) {
        const QSignalBlocker blocker(defaultsUsersFileExtendDropDown);
        defaultsUsersFileExtendDropDown->setEditText(m_runner->codec().toText(app.flags().pageExtension));
    }
    for (auto [box, checked] :
         {std::pair{tagsOptionUseMetaTitle, app.checks().includeMetaTitle},
          std::pair{metaTagEncodePrefReplaceKnownMetaTagsCheckBox, app.checks().replaceKnownMetaTags},
          std::pair{m_showChangesBeforeSaving, app.flags().showChangesBeforeSaving == 1},
          std::pair{m_keepBackupWhenSaving, app.flags().keepBackupWhenSaving == 1}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
}

} // namespace keyloom::gui
