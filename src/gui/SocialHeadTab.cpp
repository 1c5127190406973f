/*
 * Builds a two-column tab that edits a page's title, description and head tags, and shows length
 * gauges and previews of them. The constructor only creates widgets; connectTo attaches them to
 * the command runner, and it has to come before refresh, which uses the runner's codec. An edit
 * travels from a widget signal through the runner to metaFields, and the resulting state comes
 * back through refresh, which writes it into the widgets without setting off new commands. Gauges
 * and previews are worked out last, from the boxes and the application's head fields.
 */
#include "SocialHeadTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"
#include "audit/AuditRules.h"
#include "headtags/HeadPreviews.h"
#include "headtags/HeadTagList.h"
#include "metatags/MetaFields.h"
#include "shell/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace keyloom::gui {

namespace {

// Joins name and position with an underscore: "SocialHead_TextBox" with index 3 gives
// "SocialHead_TextBox_3", so each field's widget has its own name.
std::string indexedName(const char* name, std::size_t index) { return std::string(name) + "_" + std::to_string(index); }

// Passes the length along, because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The result indexes arrays directly, so the name has to be one that headFieldIndex knows.
std::size_t headField(const char* name) { return static_cast<std::size_t>(headtags::headFieldIndex(name)); }

int classicField(const char* name) { return metatags::fieldIndex(name); }

// Puts a head field's position together with its group, so that setFieldText and setFieldMarked
// can tell it from a classic field's plain index.
metatags::FieldId headFieldId(std::size_t field) { return {metatags::FieldGroup::Head, field}; }

// Typing comes back here through refresh with the text the box already holds. Returning early then
// matters: QLineEdit::setText would move the cursor to the end and drop the selection and undo
// history in the middle of an edit.
void setTextIfChanged(QLineEdit& box, const QString& text)
{
    if (box.text() == text)
        return;
    box.setText(text);
    // setText leaves the cursor at the end, which scrolls a long text to its tail. A box with
    // focus is left that way, so the cursor does not jump to the front under the user.
    if (!box.hasFocus())
        box.setCursorPosition(0); // show a long address from its start
}

// The gauge's figures, coloured by its verdict; the verdict is also the
// label's "verdict" property (good, short, long).
void showGauge(QLabel& label, const headtags::LengthGauge& gauge)
{
    using Verdict = headtags::LengthGauge::Verdict;
    // Whatever is neither Good nor Short counts as long, both here and in the colour below, so the
    // two choices must keep the same order of tests.
    const char* verdict = gauge.verdict == Verdict::Good ? "good" : gauge.verdict == Verdict::Short ? "short" : "long";
    const char* colour = gauge.verdict == Verdict::Good    ? "#1b7a2e"
                         : gauge.verdict == Verdict::Short ? "#a35c00"
                                                           : "#c0261d";
    // The verdict is written out after the figures, for example ending in " (short)", so it can be
    // read without relying on the colour.
    label.setText(fromUtf8(gauge.text) + QStringLiteral(" (") + QLatin1String(verdict) + QLatin1Char(')'));
    label.setProperty("verdict", QLatin1String(verdict));
    label.setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
}

// The label starts empty, so a minimum width is set up front; otherwise the grid column would
// widen when the first figures arrive.
QLabel* gaugeLabel(const char* name, QWidget* parent)
{
    QLabel* label = WidgetFactory::label(name, QString(), parent);
    label->setMinimumWidth(WidgetFactory::textWidth(*label, 30));
    return label;
}

} // namespace

SocialHeadTab::SocialHeadTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* fieldsColumn = new QVBoxLayout;
    auto* fields = new QGridLayout;
    buildFields(*fields);
    fieldsColumn->addLayout(fields);
    m_notes = WidgetFactory::label("SocialHead_Notes", QString(), this);
    m_notes->setWordWrap(true);
    fieldsColumn->addWidget(m_notes);
    m_copyFromTitleAndDescription = WidgetFactory::button("SocialHead_CopyFromTitleAndDescription",
                                                          QStringLiteral("Copy From Title And Description"), this);
    fieldsColumn->addWidget(m_copyFromTitleAndDescription, 0, Qt::AlignLeft);
    fieldsColumn->addStretch(1);
    layout->addLayout(fieldsColumn, 3);
    layout->addWidget(buildPreviews(), 2);
}

// Grid columns are 0 for the caption, 1 for the text box, 2 for a gauge or preset list and 3 for
// the mark check box. The variable row is the next free row and is raised once a row is complete.
void SocialHeadTab::buildFields(QGridLayout& layout)
{
    int row = 0;
    m_title = WidgetFactory::lineEdit("SocialHead_Title_TextBox", this);
    m_titleGauge = gaugeLabel("SocialHead_Title_Gauge", this);
    layout.addWidget(WidgetFactory::caption(QStringLiteral("Page Title"), this), row, 0);
    layout.addWidget(m_title, row, 1);
    // Spans columns 2 and 3, since the title and description rows have no check box to mark.
    layout.addWidget(m_titleGauge, row++, 2, 1, 2);
    m_description = WidgetFactory::lineEdit("SocialHead_Description_TextBox", this);
    m_descriptionGauge = gaugeLabel("SocialHead_Description_Gauge", this);
    layout.addWidget(WidgetFactory::caption(QStringLiteral("Description"), this), row, 0);
    layout.addWidget(m_description, row, 1);
    layout.addWidget(m_descriptionGauge, row++, 2, 1, 2);

    // Created ahead of the loop, which places each one when it reaches the matching field's row.
    m_ogTitleGauge = gaugeLabel("SocialHead_OgTitle_Gauge", this);
    m_ogDescriptionGauge = gaugeLabel("SocialHead_OgDescription_Gauge", this);
    // The check boxes choose the tags the Marked commands work on.
    QLabel* markHeading = WidgetFactory::caption(QStringLiteral("Mark"), this);
    markHeading->setObjectName(QStringLiteral("SocialHead_Selection_Heading"));
    markHeading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The heading takes row 2 for itself, after title (0) and description (1), so head field 0
    // lands in row 3, field 1 in row 4 and so on.
    layout.addWidget(markHeading, row++, 3);
    for (std::size_t field = 0; field < headtags::kHeadFieldCount; ++field, ++row) {
        const headtags::HeadFieldInfo& info = headtags::headFieldInfo()[field];
        layout.addWidget(WidgetFactory::caption(fromUtf8(info.label), this), row, 0);
        socialHeadTextBox[field] = WidgetFactory::lineEdit(indexedName("SocialHead_TextBox", field), this);
        socialHeadTextBox[field]->setToolTip(fromUtf8(info.name));
        layout.addWidget(socialHeadTextBox[field], row, 1);
        if (field == headField("og:title"))
            layout.addWidget(m_ogTitleGauge, row, 2);
        else if (field == headField("og:description"))
            layout.addWidget(m_ogDescriptionGauge, row, 2);
        // A field without presets gets no list and its socialHeadPreset entry is not set here,
        // which is why connectTo and refresh test the entry before using it.
        const std::vector<std::string>& presets = headtags::headFieldPresets(field);
        if (!presets.empty()) {
            QComboBox* list = WidgetFactory::comboBox(indexedName("SocialHead_Preset", field), false, this);
            for (const std::string& entry : presets)
                list->addItem(fromUtf8(entry));
            list->setPlaceholderText(QStringLiteral("Select"));
            // Adding the first item to an empty combo box selects it; index -1 undoes that, so the
            // placeholder shows instead of a value the page may not have.
            list->setCurrentIndex(-1);
            list->setMaximumWidth(WidgetFactory::textWidth(*list, 26));
            socialHeadPreset[field] = list;
            layout.addWidget(list, row, 2);
        }
        socialHeadSelectionCheckBox[field] =
            WidgetFactory::checkBox(indexedName("SocialHead_Selection_CheckBox", field), QString(), this);
        layout.addWidget(socialHeadSelectionCheckBox[field], row, 3);
    }
    // Only the text boxes take up spare width; captions, gauges and check boxes keep their own.
    layout.setColumnStretch(1, 1);
}

// Creates the preview labels empty; refreshGaugesAndPreviews fills them. The returned widget is a
// child of the tab, which owns it.
QWidget* SocialHeadTab::buildPreviews()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    const auto previewLabel = [column](const char* name, const QString& style) {
        QLabel* label = WidgetFactory::label(name, QString(), column);
        label->setWordWrap(true);
        // The texts come from the page being edited. With Qt's default automatic format, a title
        // containing markup could be rendered as rich text instead of shown as typed.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(style);
        return label;
    };
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Search Result Preview"), column));
    auto* result = new QFrame(column);
    result->setFrameShape(QFrame::StyledPanel);
    auto* resultLayout = new QVBoxLayout(result);
    m_searchAddress = previewLabel("SearchPreview_Address", QStringLiteral("color: #1b5e20;"));
    m_searchTitle = previewLabel("SearchPreview_Title", QStringLiteral("color: #1a0dab; font-size: 16px;"));
    m_searchDescription = previewLabel("SearchPreview_Description", QStringLiteral("color: #4d5156;"));
    // The order of this list is the order on screen. The labels were created as children of the
    // column, and the frame's layout moves them into the frame.
    for (QLabel* label : {m_searchAddress, m_searchTitle, m_searchDescription})
        resultLayout->addWidget(label);
    layout->addWidget(result);

    layout->addWidget(WidgetFactory::caption(QStringLiteral("Social Card Preview"), column));
    auto* card = new QFrame(column);
    card->setFrameShape(QFrame::StyledPanel);
    auto* cardLayout = new QVBoxLayout(card);
    m_cardImage = previewLabel("SocialCard_Image", QStringLiteral("background: #d9dde3; color: #4d5156;"));
    m_cardImage->setAlignment(Qt::AlignCenter);
    m_cardImage->setMinimumHeight(90);
    m_cardSiteName = previewLabel("SocialCard_SiteName", QStringLiteral("color: #65676b;"));
    m_cardTitle = previewLabel("SocialCard_Title", QStringLiteral("font-weight: bold;"));
    m_cardDescription = previewLabel("SocialCard_Description", QStringLiteral("color: #4d5156;"));
    for (QLabel* label : {m_cardImage, m_cardSiteName, m_cardTitle, m_cardDescription})
        cardLayout->addWidget(label);
    layout->addWidget(card);
    layout->addStretch(1);
    return column;
}

// Keeps a pointer to the runner, so the runner has to outlive the tab's use of it. Call this once:
// a second call would connect each signal again and run each command twice per edit.
void SocialHeadTab::connectTo(CommandRunner& runner)
{
    m_runner = &runner;
    // textEdited: only typing is an edit; the core's own changes come back through refresh.
    const std::pair<QLineEdit*, int> classic[] = {{m_title, classicField("pagetitle")},
                                                  {m_description, classicField("description")}};
    // The copy "field = field" is needed because C++17 does not let a lambda capture a structured
    // binding by name, and the loop's variables are gone by the time the signal fires.
    for (const auto& [box, field] : classic)
        connect(box, &QLineEdit::textEdited, this, [this, field = field](const QString& text) {
            // Title and description are handed over as bytes made by the runner's codec, whereas
            // the head fields below are handed over as UTF-8. refresh converts back the same way
            // for each kind.
            m_runner->run([field, bytes = m_runner->codec().toBytes(text)](shell::Commands& c) {
                c.metaFields.setFieldText(field, bytes);
            });
        });
    for (std::size_t field = 0; field < headtags::kHeadFieldCount; ++field) {
        connect(socialHeadTextBox[field], &QLineEdit::textEdited, this, [this, field](const QString& text) {
            m_runner->run([field = headFieldId(field), utf8 = text.toStdString()](shell::Commands& c) {
                c.metaFields.setFieldText(field, utf8);
            });
        });
        // clicked is emitted for the user's action only, not for setChecked, so refresh can set
        // the box without sending a command.
        connect(socialHeadSelectionCheckBox[field], &QCheckBox::clicked, this, [this, field](bool marked) {
            m_runner->run([field = headFieldId(field), marked](shell::Commands& c) {
                c.metaFields.setFieldMarked(field, marked);
            });
        });
        // activated fires on a user's choice, even of the entry already selected, so picking a
        // preset again applies it again. The entry's text replaces the field's whole text.
        if (QComboBox* list = socialHeadPreset[field])
            connect(list, &QComboBox::activated, this, [this, field, list](int index) {
                m_runner->run([field = headFieldId(field), utf8 = list->itemText(index).toStdString()](
                                  shell::Commands& c) { c.metaFields.setFieldText(field, utf8); });
            });
    }
    connect(m_copyFromTitleAndDescription, &QPushButton::clicked, this,
            [this] { m_runner->run([](shell::Commands& c) { c.metaFields.copyHeadFromTitleAndDescription(); }); });
}

// Needs connectTo to have run, as the codec is reached through m_runner. Pass resetLists as true
// when another page is shown, and false when the choices in the preset lists should stay.
void SocialHeadTab::refresh(const shell::Application& app, bool resetLists)
{
    const metatags::MetaFields& classic = app.fields();
    setTextIfChanged(*m_title,
                     m_runner->codec().toText(classic.text[static_cast<std::size_t>(classicField("pagetitle"))]));
    setTextIfChanged(*m_description,
                     m_runner->codec().toText(classic.text[static_cast<std::size_t>(classicField("description"))]));
    const headtags::HeadFields& head = app.headFields();
    QStringList notes;
    for (std::size_t field = 0; field < headtags::kHeadFieldCount; ++field) {
        setTextIfChanged(*socialHeadTextBox[field], fromUtf8(head.text[field]));
        // Keeps the check box from emitting signals while its state is copied from the
        // application; the blocker ends with each turn of the loop.
        const QSignalBlocker blocker(socialHeadSelectionCheckBox[field]);
        socialHeadSelectionCheckBox[field]->setChecked(head.marked[field]);
        if (const std::string note = head.noteFor(field); !note.empty())
            notes << fromUtf8(note);
    }
    // Notes stand one per line in field order; with none, the joined text is empty and clears what
    // the label showed before.
    m_notes->setText(notes.join(QLatin1Char('\n')));
    // A choice made in a preset list belonged to the page shown then.
    if (resetLists)
        for (QComboBox* list : socialHeadPreset)
            if (list) {
                const QSignalBlocker blocker(list);
                list->setCurrentIndex(-1);
            }
    // Has to come last, because the gauges and previews read the title and description back from
    // the boxes filled above.
    refreshGaugesAndPreviews(app);
}

void SocialHeadTab::refreshGaugesAndPreviews(const shell::Application& app)
{
    // Read from the boxes, not from the classic fields, because there the text is already decoded
    // and only needs turning into UTF-8.
    const std::string title = m_title->text().toStdString();
    const std::string description = m_description->text().toStdString();
    const auto& head = app.headFields().text;
    const std::string& ogTitle = head[headField("og:title")];
    const std::string& ogDescription = head[headField("og:description")];
    // the audit's bands as the user set them on Prefs
    const audit::AuditThresholds thresholds = audit::parseRuleSettings(app.flags().auditRules).thresholds();
    showGauge(*m_titleGauge, headtags::measureGauge(thresholds.title, title));
    showGauge(*m_descriptionGauge, headtags::measureGauge(thresholds.description, description));
    // The og texts are measured against the same bands as the page's title and description.
    showGauge(*m_ogTitleGauge, headtags::measureGauge(thresholds.title, ogTitle));
    showGauge(*m_ogDescriptionGauge, headtags::measureGauge(thresholds.description, ogDescription));

    const std::string fileName = ByteCodec::fileNameToText(app.currentFileName()).toStdString();
    const headtags::SearchResultPreview result = headtags::searchResultPreview(
        title, description, head[headField("canonical")], fileName, thresholds.title, thresholds.description);
    m_searchTitle->setText(fromUtf8(result.title));
    m_searchAddress->setText(fromUtf8(result.address));
    m_searchDescription->setText(fromUtf8(result.description));

    // Collects the og, twitter and plain page texts and leaves the choice among them to
    // socialCardPreview.
    headtags::SocialCardTexts texts;
    texts.ogTitle = ogTitle;
    texts.ogDescription = ogDescription;
    texts.ogImage = head[headField("og:image")];
    texts.ogSiteName = head[headField("og:site_name")];
    texts.twitterTitle = head[headField("twitter:title")];
    texts.twitterDescription = head[headField("twitter:description")];
    texts.twitterImage = head[headField("twitter:image")];
    texts.title = title;
    texts.description = description;
    const headtags::SocialCardPreview card = headtags::socialCardPreview(texts);
    // "No image" is compared with the exact text socialCardPreview returns, so both wordings must
    // change together, or the label would read "Image: No image". Any other value gets the prefix:
    // "a.png" becomes "Image: a.png".
    m_cardImage->setText(card.image == "No image" ? QStringLiteral("No image")
                                                  : QStringLiteral("Image: ") + fromUtf8(card.image));
    m_cardTitle->setText(fromUtf8(card.title));
    m_cardDescription->setText(fromUtf8(card.description));
    // Upper case applies to the preview only; the field keeps its spelling.
    m_cardSiteName->setText(fromUtf8(card.siteName).toUpper());
}

} // namespace keyloom::gui
