/*
 * Builds the preferences tab and carries edits both ways between its controls and the
 * application's options. The constructor assembles five frames, and connectTo then stores the
 * runner and wires the signals. From there each edit is converted, mostly through the runner's
 * codec, and handed to the runner as a command on the options or the filter page. In the other
 * direction refresh writes the stored state back into the controls, taking care not to disturb
 * text the user is still working on. Since the handlers and refresh dereference the runner,
 * connectTo must be called before them.
 */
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

// Leaves a box alone when it already holds the text. QLineEdit::setText moves the cursor to the
// end and drops the selection and undo history, so setting equal text on a refresh would disturb
// someone typing in the middle of the line.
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
    // Spans rows 0 to 2, so the dictionary stands beside the decoder, environment and encoder
    // frames, while the audit frame takes the full width of row 3.
    layout->addWidget(buildDictionaryFrame(), 0, 1, 3, 1);
    layout->addWidget(buildEnvironmentFrame(), 1, 0);
    layout->addWidget(buildEncoderFrame(), 2, 0);
    layout->addWidget(buildAuditFrame(), 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(2, 1);

    // Comes after buildDictionaryFrame, which creates the box that is dereferenced here.
    m_filterWords = std::make_unique<ShownText>(*m_filterWordsBox);
}

QGroupBox* PrefsTab::buildDecoderFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("HTML Decoder Prefs"), this);
    auto* layout = new QGridLayout(frame);
    // Counts the grid rows as they fill: the five check boxes take rows 0 to 4, the caption row 5,
    // and the delimiter box and its button share row 6, which is why row is no longer advanced
    // there.
    int row = 0;
    for (const char* name : {"HtmlDecodePref_IncludeMetaDizzyWithBody_CheckBox",
                             "HtmlDecodePref_IncludeBODYTEXT_CheckBox", "HtmlDecodePref_IncludeALTTEXT_CheckBox",
                             "HtmlDecodePref_IncludeTitleWithBody_CheckBox", "WordMatch_UnicodeWords_CheckBox"})
        layout->addWidget(WidgetFactory::flagCheckBox(name, frame), row++, 0, 1, 2);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Word Delimiters"), frame), row++, 0, 1, 2);
    m_wordDelimiters = WidgetFactory::lineEdit("HtmlDecodePref_WordDecodeStopCHR_TextBox", frame);
    QPushButton* defaultDelimiters =
        m_commands.add("HtmlDecodePref_WordDecodeStopCHR_Button", QStringLiteral("Defaults"), frame,
                       [](shell::Commands& c) { c.options.resetWordDelimiters(); });
    // The whole standard set stays in view, with room for a few more.
    m_wordDelimiters->setMinimumWidth(
        m_wordDelimiters->fontMetrics().horizontalAdvance(ByteCodec::programText(base::defaultWordDelimiters())) +
        WidgetFactory::textWidth(*m_wordDelimiters, kSpareDelimiters));
    layout->addWidget(m_wordDelimiters, row, 0);
    layout->setColumnStretch(0, 1);
    layout->addWidget(defaultDelimiters, row, 1);
    return frame;
}

QGroupBox* PrefsTab::buildAuditFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Audit Rules"), this);
    auto* layout = new QGridLayout(frame);
    m_auditRules = WidgetFactory::lineEdit("Audit_Rules_TextBox", frame);
    m_auditRules->setPlaceholderText(QStringLiteral("e.g. title-length=30-65; meta-keywords=off"));
    m_auditRules->setToolTip(QStringLiteral(
        "CODE=off|notice|warning|error or a threshold (title-length, title-width, description-length, "
        "description-width, alt-length, text-words, focus-density), separated by ';'; press Enter to keep them"));
    layout->addWidget(m_auditRules, 0, 0);
    // Starts empty, and empty means that no problem is pending: refresh reads this text to decide
    // whether it may replace the rules in the box.
    m_auditRulesProblem = WidgetFactory::label("Audit_Rules_Problem", QString(), frame);
    layout->addWidget(m_auditRulesProblem, 1, 0);
    return frame;
}

// Runs when Enter is pressed, so half-typed rules are not submitted. The command writes its result
// into a local captured by reference, which is read as soon as run returns. A returned problem is
// shown under the box; no problem clears the earlier message, which lets refresh write to the box
// again.
void PrefsTab::auditRulesEntered()
{
    // Converted as UTF-8 rather than through the page's codec; refresh reads the stored rules back
    // with the matching fromStdString.
    const std::string text = m_auditRules->text().toStdString();
    std::optional<std::string> problem;
    m_runner->run([&](shell::Commands& c) { problem = c.options.setAuditRules(text); });
    m_auditRulesProblem->setText(problem ? QString::fromStdString(*problem) : QString());
}

QGroupBox* PrefsTab::buildDictionaryFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Filter Dictionary"), this);
    frame->setObjectName(QStringLiteral("Frame6"));
    auto* layout = new QGridLayout(frame);
    m_currentDictionary = nameBox("WordFiltersPage_CurrentWordDictionary_Text", frame);
    layout->addWidget(m_currentDictionary, 0, 0, 1, 2);

    m_filterWordsBox = new QPlainTextEdit(frame);
    m_filterWordsBox->setObjectName(QStringLiteral("WordFiltersPage_WordDictionary"));
    m_filterWordsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_filterWordsBox->setToolTip(
        QStringLiteral("Enter your filter words within this text box, once your done, hit Resort"));
    layout->addWidget(m_filterWordsBox, 1, 0);

    auto* commands = new QVBoxLayout;
    using shell::Commands;
    // Takes the base class QBoxLayout so that it can fill both the vertical column of dictionary
    // buttons and the horizontal row for the default dictionary. The buttons are collected in
    // m_commands, which gets the runner in connectTo.
    const auto add = [this, frame](QBoxLayout* row, const char* name, const char* caption,
                                   CommandButtons::Command command) {
        row->addWidget(m_commands.add(name, QString::fromLatin1(caption), frame, std::move(command)));
    };
    add(commands, "EditWordFilters_LoadDictionary", "Load", [](Commands& c) { c.filterPage.loadDictionary(); });
    add(commands, "EditWordFilters_SAVE", "Save", [](Commands& c) { c.filterPage.saveDictionary(); });
    add(commands, "EditWordFilters_SAVEAS", "Save As", [](Commands& c) { c.filterPage.saveDictionaryAs(); });
    add(commands, "EditWordFilters_MergeDictionary", "Merge", [](Commands& c) { c.filterPage.mergeDictionary(); });
    add(commands, "EditWordFilters_ClearDictionary", "Clear", [](Commands& c) { c.filterPage.clearDictionary(); });
    add(commands, "EditWordFilters_ResortUpdateFilters", "Resort",
        [](Commands& c) { c.filterPage.resortDictionary(); });
    add(commands, "Command9", "Defaults", [](Commands& c) { c.filterPage.restoreStandardDictionary(); });
    commands->addStretch(1);
    layout->addLayout(commands, 1, 1);

    auto* defaults = new QHBoxLayout;
    defaults->addWidget(WidgetFactory::label("Label6", QStringLiteral("Default Filter Dictionary"), frame));
    m_defaultDictionary = nameBox("WordFiltersPage_SelectDefaultWordDictionary_Text", frame);
    defaults->addWidget(m_defaultDictionary, 1);
    add(defaults, "WordFiltersPage_SelectDefaultWordDictionary_Button", "Select Default",
        [](Commands& c) { c.filterPage.chooseDefaultDictionary(); });
    add(defaults, "WordFiltersPage_ResetDefaultWordDictionary_Button", "Reset Default",
        [](Commands& c) { c.filterPage.resetDefaultDictionary(); });
    layout->addLayout(defaults, 2, 0, 1, 2);
    return frame;
}

QGroupBox* PrefsTab::buildEnvironmentFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Environment Prefs"), this);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Default File Extension"), frame));
    m_pageExtension = WidgetFactory::comboBox("Defaults_Users_FileExtend_DropDown", true, frame);
    for (const std::string& entry : metatags::fileExtensionEntries())
        m_pageExtension->addItem(ByteCodec::programText(entry));
    layout->addWidget(m_pageExtension, 1);
    return frame;
}

QGroupBox* PrefsTab::buildEncoderFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("HTML Encoder Prefs"), this);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(WidgetFactory::flagCheckBox("MetaTagEncodePref_UseComaSpaceBetweenKeyWords_CheckBox", frame));
    // Kept as a member because this class connects the box and sets its tick in refresh, which it
    // does not do for the flag check boxes around it.
    tagsOptionUseMetaTitle =
        WidgetFactory::checkBox("TagsOption_USE_META_TITLE", QStringLiteral("Include Optional META TITLE"), frame);
    layout->addWidget(tagsOptionUseMetaTitle);
    // Shown as the window has always shown it; no command reads it.
    layout->addWidget(WidgetFactory::checkBox("MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox",
                                              QStringLiteral("Replace Known META TAGS"), frame));
    layout->addWidget(WidgetFactory::flagCheckBox("MetaTagEncodePref_SwapContentAndNameOrder_CheckBox", frame));
    layout->addWidget(WidgetFactory::flagCheckBox("MetaTagEncodePref_ChangeOnlyEditedTags_CheckBox", frame));
    layout->addWidget(WidgetFactory::flagCheckBox("MetaTagEncodePref_WriteTagsInPageCase_CheckBox", frame));
    layout->addWidget(WidgetFactory::flagCheckBox("SavePref_ShowChangesBeforeSaving_CheckBox", frame));
    layout->addWidget(WidgetFactory::flagCheckBox("SavePref_KeepBackupWhenSaving_CheckBox", frame));
    layout->addStretch(1);
    return frame;
}

void PrefsTab::connectTo(CommandRunner& runner)
{
    // Stored before the signals are connected, so no handler can meet a null runner.
    m_runner = &runner;
    // textEdited reports only the user's edits, so the setText calls in refresh do not come back
    // as commands. The same holds for activated and clicked below.
    connect(m_wordDelimiters, &QLineEdit::textEdited, this, &PrefsTab::setWordDelimiters);
    // Unlike textEdited, this signal also fires when the program changes the text, unless the
    // box's signals are blocked.
    connect(m_filterWordsBox, &QPlainTextEdit::textChanged, this, &PrefsTab::setFilterWords);
    connect(m_auditRules, &QLineEdit::returnPressed, this, &PrefsTab::auditRulesEntered);
    connect(m_pageExtension, &QComboBox::activated, this, &PrefsTab::choosePageExtension);
    connect(tagsOptionUseMetaTitle, &QCheckBox::clicked, this, &PrefsTab::tagsOptionUseMetaTitleClick);

    m_commands.connectTo(runner);
}

// Called on each edit. The text is converted before run is called, and the command owns its copy
// of the bytes.
void PrefsTab::setWordDelimiters(const QString& text)
{
    m_runner->run(
        [bytes = m_runner->codec().toBytes(text)](shell::Commands& c) { c.options.setWordDelimiters(bytes); });
}

void PrefsTab::setFilterWords()
{
    // toRawText keeps no-break spaces, which toPlainText would turn into ordinary ones. It
    // separates lines with U+2029 instead of a newline, so the line end to use is passed to the
    // conversion.
    std::string bytes = m_runner->codec().toBytes(m_filterWordsBox->document()->toRawText(), kLineEnd);
    m_runner->run([this, &bytes](shell::Commands& c) {
        // Has to precede setDictionaryText, since that call is given the bytes by move and they
        // cannot be relied on afterwards.
        m_filterWords->changedByUser(bytes);
        c.filterPage.setDictionaryText(std::move(bytes));
    });
}

// Reads the entry by the index the signal delivers, so the command gets the text of the entry that
// was picked.
void PrefsTab::choosePageExtension(int index)
{
    m_runner->run([text = m_runner->codec().toBytes(m_pageExtension->itemText(index))](shell::Commands& c) {
        c.options.chooseFileExtension(text);
    });
}

void PrefsTab::tagsOptionUseMetaTitleClick(bool checked)
{
    // The member pointer names the field to change, the same includeMetaTitle that refresh reads
    // back through checks().
    m_runner->run(
        [checked](shell::Commands& c) { c.options.setCheck(&shell::WindowChecks::includeMetaTitle, checked); });
}

// Brings the controls in line with the application. Page-related text goes through the runner's
// codec, while dictionary names use the static file name conversion, which does not depend on that
// codec.
void PrefsTab::refresh(shell::Application& app, bool resetLists)
{
    showText(m_wordDelimiters, m_runner->codec().toText(app.flags().wordDelimiters));
    // Rules being typed, or refused with a message, stay in the box. For example,
    // title-length=30-65 typed without Enter survives a refresh while the box has focus; once
    // focus is elsewhere and no problem is shown, the next refresh puts the stored rules back.
    if (!m_auditRules->hasFocus() && m_auditRulesProblem->text().isEmpty())
        showText(m_auditRules, QString::fromStdString(app.flags().auditRules));
    m_filterWords->show(app.filterBoxText(), m_runner->codec());
    showText(m_currentDictionary, ByteCodec::fileNameToText(app.currentDictionaryName()));
    showText(m_defaultDictionary, ByteCodec::fileNameToText(app.defaultDictionaryName()));
    // Without resetLists the extension box keeps what it shows, even if that differs from the
    // stored extension.
    if (resetLists) {
        const QSignalBlocker blocker(m_pageExtension);
        m_pageExtension->setEditText(m_runner->codec().toText(app.flags().pageExtension));
    }
    // setChecked does not emit clicked, so the handler would not run anyway; the blocker silences
    // toggled as well.
    const QSignalBlocker blocker(tagsOptionUseMetaTitle);
    tagsOptionUseMetaTitle->setChecked(app.checks().includeMetaTitle);
}

} // namespace keyloom::gui
