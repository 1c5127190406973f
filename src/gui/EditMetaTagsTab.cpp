/*
 * Lays out a form of meta tag fields and turns what the user does there into commands for the
 * core. The constructor builds the widgets; connectTo() then wires them to the CommandRunner and
 * must come before the first refresh(), which needs the runner's codec. Typed text and chosen
 * entries go to the core as bytes, and the slots do not touch the widgets in answer. The new state
 * comes back through refresh(), which sets the widgets in ways that start no new command.
 */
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

// Fields 0 to 7 get a text box across columns 1 and 2. From 8 on the box is narrower and shares
// its row with preset lists, so buildPresetRow() has to suit each field from 8 up.
constexpr int kFirstShortField = 8;
constexpr int kShortFieldWidth = 220;
// Factor for the greatest height of the fields area: with a size hint of 400 pixels it may grow to
// 800.
constexpr int kMostRowSpread = 2;

// Field 8 with "MetaTag_TextBox" gives "MetaTag_TextBox_8".
std::string indexedName(const char* name, int index) { return std::string(name) + "_" + std::to_string(index); }

// The core names a field by group and index; the tab's own number is the index within the Classic
// group.
metatags::FieldId classicField(int field) { return {metatags::FieldGroup::Classic, static_cast<std::size_t>(field)}; }

} // namespace

EditMetaTagsTab::EditMetaTagsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* fieldsArea = new QWidget(this);
    auto* fields = new QGridLayout(fieldsArea);
    fields->setContentsMargins(0, 0, 0, 0);
    // The grid has to be filled before the size hint below is asked for, as the hint comes from
    // its rows.
    buildFields(*fields);
    // The rows share the height of the tab, up to twice their natural spacing.
    fieldsArea->setMaximumHeight(kMostRowSpread * fieldsArea->sizeHint().height());
    auto* fieldsColumn = new QVBoxLayout;
    // The area has the stretch and the spacer has none, so the area grows first. Once it reaches
    // its maximum the spacer takes the height left over, and the rows stay at the top.
    fieldsColumn->addWidget(fieldsArea, 1);
    fieldsColumn->addStretch(0);
    layout->addLayout(fieldsColumn, 1);
    layout->addWidget(buildCommands());
}

void EditMetaTagsTab::buildFields(QGridLayout& layout)
{
    // The check boxes choose the fields the Marked commands work on.
    QLabel* markHeading = WidgetFactory::caption(QStringLiteral("Mark"), this);
    markHeading->setObjectName(QStringLiteral("MetaTag_Selection_Heading"));
    // The fixed height, with no stretch on row 0, keeps the heading close above the first check
    // box when the other rows spread.
    markHeading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout.addWidget(markHeading, 0, 3);
    for (int field = 0; field < metatags::kFieldCount; ++field) {
        // Row 0 holds the heading, so field 0 stands in row 1.
        const int row = field + 1;
        const metatags::Field& info = metatags::fieldOf(classicField(field));
        layout.addWidget(WidgetFactory::caption(ByteCodec::programText(info.label), this), row, 0);
        metaTagTextBox[field] = WidgetFactory::lineEdit(indexedName("MetaTag_TextBox", field), this);
        metaTagSelectionCheckBox[field] =
            WidgetFactory::checkBox(indexedName("MetaTag_Selection_CheckBox", field), QString(), this);
        if (field < kFirstShortField) {
            layout.addWidget(metaTagTextBox[field], row, 1, 1, 2);
        } else {
            metaTagTextBox[field]->setMaximumWidth(kShortFieldWidth);
            layout.addWidget(metaTagTextBox[field], row, 1);
            layout.addWidget(buildPresetRow(field), row, 2);
        }
        layout.addWidget(metaTagSelectionCheckBox[field], row, 3);
    }
    // Column 2 takes the spare width. That widens the long boxes, which span it, while the short
    // ones stop at their own maximum.
    layout.setColumnStretch(2, 1);
    for (int field = 0; field < metatags::kFieldCount; ++field)
        layout.setRowStretch(field + 1, 1);
}

// Picks the lists by the field's name in the table, not by its number, so the short fields may
// change places. The last branch takes any name not tested above it and sets the expiry members,
// so no more than one short field may reach it. The list members have no initial value and
// connectTo() uses them, so each branch must have been taken by then.
QWidget* EditMetaTagsTab::buildPresetRow(int field)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::string_view name = metatags::fieldOf(classicField(field)).name;
    if (name == "rating") {
        m_ratingList = presetList("PageMetaTags_Rating_DropDown", metatags::ratingEntries(), true, row);
        layout->addWidget(m_ratingList);
    } else if (name == "robots") {
        m_robotsList = presetList("PageMetaTags_Robots_DropDown", metatags::robotsEntries(), true, row);
        layout->addWidget(m_robotsList);
    } else if (name == "revisit-after") {
        m_revisitAfterList =
            presetList("PageMetaTags_RevisitAfter_DropDown", metatags::revisitAfterEntries(), true, row);
        layout->addWidget(m_revisitAfterList);
    } else if (name == "distribution") {
        m_distributionList =
            presetList("PageMetaTags_Distribution_DropDown", metatags::distributionEntries(), true, row);
        layout->addWidget(m_distributionList);
    } else {
        // The date lists get no placeholder text, so they look empty while nothing is chosen.
        m_expiryDay = presetList("PageMetaTags_Expires_Day", metatags::dayEntries(), false, row);
        m_expiryMonth = presetList("PageMetaTags_Expires_Month", metatags::monthEntries(), false, row);
        m_expiryYear = presetList("PageMetaTags_Expires_Year", metatags::yearEntries(), false, row);
        m_setExpiryDate = WidgetFactory::button("PageMetaTags_Expires_SetDate", QStringLiteral("Set Date"), row);
        for (QWidget* widget :
             std::initializer_list<QWidget*>{m_expiryDay, m_expiryMonth, m_expiryYear, m_setExpiryDate})
            layout->addWidget(widget);
    }
    layout->addStretch(1);
    return row;
}

// Fills a list, leaves it without a choice and enters it in m_lists, which refresh() walks to
// clear the choices. A list made without this method would keep its choice when the others are
// reset.
QComboBox* EditMetaTagsTab::presetList(const char* name, const std::vector<std::string>& entries, bool showsSelect,
                                       QWidget* parent)
{
    QComboBox* list = WidgetFactory::comboBox(name, false, parent);
    for (const std::string& entry : entries)
        list->addItem(ByteCodec::programText(entry));
    if (showsSelect)
        list->setPlaceholderText(ByteCodec::programText(metatags::kPresetInitialText));
    // A combo box selects its first entry when that is added to the empty list; index -1 undoes
    // this and lets the placeholder show.
    list->setCurrentIndex(-1);
    m_lists.push_back(list);
    return list;
}

QWidget* EditMetaTagsTab::buildCommands()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    using shell::Commands;
    // A command is a function of Commands, so the buttons can be made before there is a runner;
    // connectTo() passes it to m_commands later.
    const auto add = [this, layout, column](const char* name, const char* caption, CommandButtons::Command command) {
        layout->addWidget(m_commands.add(name, QString::fromLatin1(caption), column, std::move(command)));
    };
    add("MetaTagFunctions_ReThreadDocument", "Rebuild Page", [](Commands& c) { c.pages.rebuildPage(); });
    add("MetaTagFunctions_ReviewChanges", "Review Changes", [](Commands& c) { c.pages.reviewChanges(); });
    add("MetaTagFunctions_MArk_ALL_Checkboxes", "Mark ALL", [](Commands& c) { c.metaFields.markAll(); });
    add("MetaTagFunctions_UnMArk_ALL_Checkboxes", "UnMark ALL", [](Commands& c) { c.metaFields.unmarkAll(); });
    add("MetaTagFunctions_LoadMarked", "Load Marked", [](Commands& c) { c.metaFields.loadList(); });
    add("MetaTagFunctions_SaveMarked", "Save Marked", [](Commands& c) { c.metaFields.saveList(); });
    add("MetaTagFunctions_ClearALL", "Clear ALL", [](Commands& c) { c.metaFields.clearAll(); });
    add("MetaTagFunctions_ClearMarked", "Clear Marked", [](Commands& c) { c.metaFields.clearMarked(); });
    add("MetaTagFunctions_PasteClipToMarked", "Paste Clip To Marked",
        [](Commands& c) { c.metaFields.pasteClipboardToMarked(); });
    add("MetaTagFunctions_CopyMarkedToClip", "Copy Marked To Clip",
        [](Commands& c) { c.metaFields.copyMarkedToClipboard(); });
    layout->addStretch(1);
    return column;
}

void EditMetaTagsTab::connectTo(CommandRunner& runner)
{
    // Call this once: a second call would connect the signals again and run each edit twice.
    m_runner = &runner;
    for (int field = 0; field < metatags::kFieldCount; ++field) {
        // textEdited: only typing runs the change handler; the core runs it itself
        // when one of its commands sets a field.
        connect(metaTagTextBox[field], &QLineEdit::textEdited, this,
                [this, field](const QString& text) { setFieldText(field, text); });
        // setChecked() does not emit clicked, so a mark shown by refresh() does not come back as a
        // command.
        connect(metaTagSelectionCheckBox[field], &QCheckBox::clicked, this,
                [this, field](bool marked) { setFieldMarked(field, marked); });
    }
    m_commands.connectTo(runner);

    const std::pair<QComboBox*, shell::PresetList> presets[] = {
        {m_ratingList, shell::PresetList::Rating},
        {m_robotsList, shell::PresetList::Robots},
        {m_revisitAfterList, shell::PresetList::RevisitAfter},
        {m_distributionList, shell::PresetList::Distribution},
    };
    // activated comes even when the user picks the entry already shown, so a preset can be applied
    // again after the field was edited. The captures give dropDown and list a value of their own
    // because a structured binding cannot be captured directly before C++20.
    for (const auto& [dropDown, list] : presets)
        connect(dropDown, &QComboBox::activated, this,
                [this, dropDown = dropDown, list = list](int index) { presetChosen(list, dropDown, index); });
    connect(m_setExpiryDate, &QPushButton::clicked, this, &EditMetaTagsTab::setExpiryDate);
}

void EditMetaTagsTab::setFieldText(int field, const QString& text)
{
    // The bytes are made before run() is called and belong to the command. The captured field is
    // the core's FieldId, no longer the tab's number.
    m_runner->run([field = classicField(field), bytes = m_runner->codec().toBytes(text)](shell::Commands& c) {
        c.metaFields.setFieldText(field, bytes);
    });
}

void EditMetaTagsTab::setFieldMarked(int field, bool marked)
{
    m_runner->run(
        [field = classicField(field), marked](shell::Commands& c) { c.metaFields.setFieldMarked(field, marked); });
}

void EditMetaTagsTab::presetChosen(shell::PresetList list, QComboBox* dropDown, int index)
{
    // The core gets the entry's text, not its index, so the order of the list has no meaning
    // there.
    m_runner->run([list, bytes = m_runner->codec().toBytes(dropDown->itemText(index))](shell::Commands& c) {
        c.metaFields.choosePreset(list, bytes);
    });
}

void EditMetaTagsTab::setExpiryDate()
{
    // A list without a choice gives an empty text, which is passed on as it is; judging the date
    // is left to the command.
    m_runner->run([day = m_runner->codec().toBytes(m_expiryDay->currentText()),
                   month = m_runner->codec().toBytes(m_expiryMonth->currentText()),
                   year = m_runner->codec().toBytes(m_expiryYear->currentText())](shell::Commands& c) {
        c.metaFields.setExpiryDate(day, month, year);
    });
}

void EditMetaTagsTab::refresh(const shell::Application& app, bool resetLists)
{
    const metatags::MetaFields& fields = app.fields();
    // The core's index is used for the widgets too, so fields.text must keep the tab's order and
    // hold no more than kFieldCount entries.
    for (std::size_t field = 0; field < fields.text.size(); ++field) {
        const QString text = m_runner->codec().toText(fields.text[field]);
        // setText() moves the cursor to the end and drops the undo history. Skipping equal text
        // lets the user go on typing in the middle of a field while each key press causes a
        // refresh.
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
