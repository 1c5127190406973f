#include "EditMetaTagsTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"
#include "metatags/FieldTable.h"
#include "metatags/Presets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <string>

namespace keyloom::gui {

namespace {

constexpr int kFirstShortField = 8;
constexpr int kShortFieldWidth = 220;
constexpr int kMostRowSpread = 2;

std::string indexedName(const char* name, int index) { return std::string(name) + "_" + std::to_string(index); }

metatags::FieldId classicField(int field) { return {metatags::FieldGroup::Classic, static_cast<std::size_t>(field)}; }

} // namespace

EditMetaTagsTab::EditMetaTagsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* fieldsArea = new QWidget(this);
    auto* fields = new QGridLayout(fieldsArea);
    fields->setContentsMargins(0, 0, 0, 0);
    buildFields(*fields);
    // The rows share the height of the tab, up to twice their natural spacing.
    fieldsArea->setMaximumHeight(kMostRowSpread * fieldsArea->sizeHint().height());
    auto* fieldsColumn = new QVBoxLayout;
    fieldsColumn->addWidget(fieldsArea, 1);
    fieldsColumn->addStretch(0);
    layout->addLayout(fieldsColumn, 1);
    layout->addWidget(buildCommands());
}

void EditMetaTagsTab::buildFields(QGridLayout& layout)
{
    for (int field = 0; field < metatags::kFieldCount; ++field) {
        const metatags::Field& info = metatags::fieldOf(classicField(field));
        layout.addWidget(WidgetFactory::caption(ByteCodec::programText(info.label), this), field, 0);
        metaTagTextBox[field] = WidgetFactory::lineEdit(indexedName("MetaTag_TextBox", field), this);
        metaTagSelectionCheckBox[field] =
            WidgetFactory::checkBox(indexedName("MetaTag_Selection_CheckBox", field), QString(), this);
        if (field < kFirstShortField) {
            layout.addWidget(metaTagTextBox[field], field, 1, 1, 2);
        } else {
            metaTagTextBox[field]->setMaximumWidth(kShortFieldWidth);
            layout.addWidget(metaTagTextBox[field], field, 1);
            layout.addWidget(buildPresetRow(field), field, 2);
        }
        layout.addWidget(metaTagSelectionCheckBox[field], field, 3);
    }
    layout.setColumnStretch(2, 1);
    for (int field = 0; field < metatags::kFieldCount; ++field)
        layout.setRowStretch(field, 1);
}

QWidget* EditMetaTagsTab::buildPresetRow(int field)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::string_view name = metatags::fieldOf(classicField(field)).name;
    if (name == "rating") {
        pageMetaTagsRatingDropDown = presetList("PageMetaTags_Rating_DropDown", metatags::ratingEntries(), true, row);
        layout->addWidget(pageMetaTagsRatingDropDown);
    } else if (name == "robots") {
        pageMetaTagsRobotsDropDown = presetList("PageMetaTags_Robots_DropDown", metatags::robotsEntries(), true, row);
        layout->addWidget(pageMetaTagsRobotsDropDown);
    } else if (name == "revisit-after") {
        pageMetaTagsRevisitAfterDropDown =
            presetList("PageMetaTags_RevisitAfter_DropDown", metatags::revisitAfterEntries(), true, row);
        layout->addWidget(pageMetaTagsRevisitAfterDropDown);
    } else if (name == "distribution") {
        pageMetaTagsDistributionDropDown =
            presetList("PageMetaTags_Distribution_DropDown", metatags::distributionEntries(), true, row);
        layout->addWidget(pageMetaTagsDistributionDropDown);
    } else {
        pageMetaTagsExpiresDay = presetList("PageMetaTags_Expires_Day", metatags::dayEntries(), false, row);
        pageMetaTagsExpiresMonth = presetList("PageMetaTags_Expires_Month", metatags::monthEntries(), false, row);
        pageMetaTagsExpiresYear = presetList("PageMetaTags_Expires_Year", metatags::yearEntries(), false, row);
        pageMetaTagsExpiresSetDate =
            WidgetFactory::button("PageMetaTags_Expires_SetDate", QStringLiteral("Set Date"), row);
        for (QWidget* widget : std::initializer_list<QWidget*>{pageMetaTagsExpiresDay, pageMetaTagsExpiresMonth,
                                                               pageMetaTagsExpiresYear, pageMetaTagsExpiresSetDate})
            layout->addWidget(widget);
    }
    layout->addStretch(1);
    return row;
}

QComboBox* EditMetaTagsTab::presetList(const char* name, const std::vector<std::string>& entries, bool showsSelect,
                                       QWidget* parent)
{
    QComboBox* list = WidgetFactory::comboBox(name, false, parent);
    for (const std::string& entry : entries)
        list->addItem(ByteCodec::programText(entry));
    if (showsSelect)
        list->setPlaceholderText(ByteCodec::programText(metatags::kPresetInitialText));
    list->setCurrentIndex(-1);
    m_lists.push_back(list);
    return list;
}

QWidget* EditMetaTagsTab::buildCommands()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    const std::pair<const char*, const char*> commands[] = {
        {"MetaTagFunctions_ReThreadDocument", "Rebuild Page"},
        {"MetaTagFunctions_ReviewChanges", "Review Changes"},
        {"MetaTagFunctions_MArk_ALL_Checkboxes", "Mark ALL"},
        {"MetaTagFunctions_UnMArk_ALL_Checkboxes", "UnMark ALL"},
        {"MetaTagFunctions_LoadMarked", "Load  Marked"},
        {"MetaTagFunctions_SaveMarked", "Save Marked"},
        {"MetaTagFunctions_ClearALL", "Clear ALL"},
        {"MetaTagFunctions_ClearMarked", "Clear Marked"},
        {"MetaTagFunctions_PasteClipToMarked", "Paste Clip To Marked"},
        {"MetaTagFunctions_CopyMarkedToClip", "Copy Marked To Clip"},
    };
    for (const auto& [name, caption] : commands)
        layout->addWidget(WidgetFactory::button(name, QString::fromLatin1(caption), column));
    layout->addStretch(1);
    return column;
}

void EditMetaTagsTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    for (int field = 0; field < metatags::kFieldCount; ++field) {
        // textEdited: only typing runs the change handler; the core runs it itself
        // when one of its commands sets a field.
        connect(metaTagTextBox[field], &QLineEdit::textEdited, this,
                [this, field](const QString& text) { metaTagTextBoxChange(field, text); });
        connect(metaTagSelectionCheckBox[field], &QCheckBox::clicked, this,
                [this, field](bool marked) { metaTagSelectionCheckBoxClick(field, marked); });
    }
    using shell::Application;
    connectCommand("MetaTagFunctions_ReThreadDocument", [](shell::Commands& c) { c.pages.rebuildPage(); });
    connectCommand("MetaTagFunctions_ReviewChanges", [](shell::Commands& c) { c.pages.reviewChanges(); });
    connectCommand("MetaTagFunctions_MArk_ALL_Checkboxes", [](shell::Commands& c) { c.metaFields.markAll(); });
    connectCommand("MetaTagFunctions_UnMArk_ALL_Checkboxes", [](shell::Commands& c) { c.metaFields.unmarkAll(); });
    connectCommand("MetaTagFunctions_LoadMarked", [](shell::Commands& c) { c.metaFields.loadList(); });
    connectCommand("MetaTagFunctions_SaveMarked", [](shell::Commands& c) { c.metaFields.saveList(); });
    connectCommand("MetaTagFunctions_ClearALL", [](shell::Commands& c) { c.metaFields.clearAll(); });
    connectCommand("MetaTagFunctions_ClearMarked", [](shell::Commands& c) { c.metaFields.clearMarked(); });
    connectCommand("MetaTagFunctions_PasteClipToMarked",
                   [](shell::Commands& c) { c.metaFields.pasteClipboardToMarked(); });
    connectCommand("MetaTagFunctions_CopyMarkedToClip",
                   [](shell::Commands& c) { c.metaFields.copyMarkedToClipboard(); });

    const std::pair<QComboBox*, shell::PresetList> presets[] = {
        {pageMetaTagsRatingDropDown, shell::PresetList::Rating},
        {pageMetaTagsRobotsDropDown, shell::PresetList::Robots},
        {pageMetaTagsRevisitAfterDropDown, shell::PresetList::RevisitAfter},
        {pageMetaTagsDistributionDropDown, shell::PresetList::Distribution},
    };
    for (const auto& [dropDown, list] : presets)
        connect(dropDown, &QComboBox::activated, this,
                [this, dropDown = dropDown, list = list](int index) { presetChosen(list, dropDown, index); });
    connect(pageMetaTagsExpiresSetDate, &QPushButton::clicked, this, &EditMetaTagsTab::pageMetaTagsExpiresSetDateClick);
}

void EditMetaTagsTab::connectCommand(const char* name, std::function<void(shell::Commands&)> command)
{
    auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
    Q_ASSERT(button);
    connect(button, &QPushButton::clicked, this, [this, command = std::move(command)] { m_runner->run(command); });
}

void EditMetaTagsTab::metaTagTextBoxChange(int field, const QString& text)
{
    m_runner->run([field = classicField(field), bytes = m_runner->codec().toBytes(text)](shell::Commands& c) {
        c.metaFields.setFieldText(field, bytes);
    });
}

void EditMetaTagsTab::metaTagSelectionCheckBoxClick(int field, bool marked)
{
    m_runner->run(
        [field = classicField(field), marked](shell::Commands& c) { c.metaFields.setFieldMarked(field, marked); });
}

void EditMetaTagsTab::presetChosen(shell::PresetList list, QComboBox* dropDown, int index)
{
    m_runner->run([list, bytes = m_runner->codec().toBytes(dropDown->itemText(index))](shell::Commands& c) {
        c.metaFields.choosePreset(list, bytes);
    });
}

void EditMetaTagsTab::pageMetaTagsExpiresSetDateClick()
{
    m_runner->run([day = m_runner->codec().toBytes(pageMetaTagsExpiresDay->currentText()),
                   month = m_runner->codec().toBytes(pageMetaTagsExpiresMonth->currentText()),
                   year = m_runner->codec().toBytes(pageMetaTagsExpiresYear->currentText())](shell::Commands& c) {
        c.metaFields.setExpiryDate(day, month, year);
    });
}

void EditMetaTagsTab::refresh(const shell::Application& app, bool resetLists)
{
    const metatags::MetaFields& fields = app.fields();
    for (std::size_t field = 0; field < fields.text.size(); ++field) {
        const QString text = m_runner->codec().toText(fields.text[field]);
        if (metaTagTextBox[field]->text() != text)
            metaTagTextBox[field]->setText(text);
        metaTagTextBox[field]->setToolTip(m_runner->codec().toText(fields.tooltip[field]));
        const QSignalBlocker blocker(metaTagSelectionCheckBox[field]);
        metaTagSelectionCheckBox[field]->setChecked(fields.marked[field]);
    }
    if (resetLists)
        for (QComboBox* list : m_lists) {
            const QSignalBlocker blocker(list);
            list->setCurrentIndex(-1);
        }
}

} // namespace keyloom::gui
