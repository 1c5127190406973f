/*
 * Builds the keyword options and the three result boxes, turns the user's edits into commands, and
 * copies the application's state back into the widgets. The constructor makes the widgets and then
 * wraps the boxes in ShownText. connectTo has to come before the first refresh and before any edit
 * is handled, because both reach the runner and its byte codec through m_runner, which is null
 * until then. An edit goes out as bytes in a command, and refresh brings the state back as text,
 * writing the two input fields only where they differ.
 */
#include "ScanKeywordsTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"
#include "shell/Application.h"
#include "shell/PageStatus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace keyloom::gui {

namespace {

// Given to WidgetFactory::textWidth for the minimum width of all three boxes, so they share one
// lower limit.
constexpr int kResultColumns = 28;

} // namespace

ScanKeywordsTab::ScanKeywordsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildOptions());
    layout->addWidget(buildResults(), 1);

    // ShownText keeps a reference to its box, so these wrappers can be made only after
    // buildResults has created the boxes.
    m_wordCounts = std::make_unique<ShownText>(*m_wordCountsBox);
    m_matches = std::make_unique<ShownText>(*m_matchesBox);
    m_densities = std::make_unique<ShownText>(*m_densitiesBox);
}

QWidget* ScanKeywordsTab::buildOptions()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);

    auto* commands = new QHBoxLayout;
    m_loadPage = WidgetFactory::button("Command1", QStringLiteral("Load Page"), column);
    m_rescanPage = WidgetFactory::button("Command2", QStringLiteral("Rescan"), column);
    commands->addWidget(m_loadPage);
    commands->addWidget(m_rescanPage);
    layout->addLayout(commands);

    layout->addWidget(WidgetFactory::caption(QStringLiteral("Additional Keywords"), column));
    auto* additional = new QHBoxLayout;
    m_additionalKeywords = WidgetFactory::lineEdit("Users_METATAGS_TextBox", column);
    m_clearAdditionalKeywords = WidgetFactory::button("Users_METATAGS_Clear_Command", QStringLiteral("clear"), column);
    additional->addWidget(m_additionalKeywords, 1);
    additional->addWidget(m_clearAdditionalKeywords);
    layout->addLayout(additional);

    layout->addWidget(WidgetFactory::flagCheckBox("KeyWords_SortList", column));
    layout->addWidget(WidgetFactory::flagCheckBox("KeyWords_RemoveDoubleKeyWordListings", column));
    auto* minimum = new QHBoxLayout;
    minimum->addWidget(WidgetFactory::flagCheckBox("KeyWords_MinKeyWordMatches_Option", column));
    m_minimumMatches = WidgetFactory::comboBox("KeyWords_MinKeyWordMatches_DropDown", true, column);
    for (const std::string& entry : base::minimumMatchesEntries())
        m_minimumMatches->addItem(ByteCodec::programText(entry));
    // Qt selects the first entry when items are added to an empty combo box. Index -1 undoes that,
    // so no minimum looks chosen before refresh shows the application's own.
    m_minimumMatches->setCurrentIndex(-1);
    minimum->addWidget(m_minimumMatches);
    layout->addLayout(minimum);
    for (const char* name :
         {"KeyWords_ForceSameCaseMatching", "KeyWords_MatchScanType_CheckBOx",
          "KeyWordMatch_Disable_Part_Keyword_Matches", "WordMatch_IgnoreAlphaNumericWords", "WordMatch_ForceCase"})
        layout->addWidget(WidgetFactory::flagCheckBox(name, column));
    layout->addStretch(1);
    return column;
}

QWidget* ScanKeywordsTab::buildResults()
{
    auto* area = new QWidget(this);
    auto* layout = new QGridLayout(area);

    auto* countHeading = new QHBoxLayout;
    countHeading->addWidget(WidgetFactory::caption(QStringLiteral("Body Word Count"), area));
    m_uniqueWordCount = WidgetFactory::label("Body_Word_Count_Label", QString(), area);
    countHeading->addStretch(1);
    countHeading->addWidget(m_uniqueWordCount);
    layout->addLayout(countHeading, 0, 0);
    m_wordCountsBox = WidgetFactory::resultBox("ScanKeyWords_DocumentWordCount_TextBox", area);
    // Starts in row 1 and spans three rows, so it stands beside the matches box, the density
    // caption and the density box together.
    layout->addWidget(m_wordCountsBox, 1, 0, 3, 1);

    layout->addWidget(WidgetFactory::caption(QStringLiteral("KeyWord Matches"), area), 0, 1);
    m_matchesBox = WidgetFactory::resultBox("ScanKeyWords_KeyWordMatches_TextBox", area);
    layout->addWidget(m_matchesBox, 1, 1);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("KeyWord Density"), area), 2, 1);
    m_densitiesBox = WidgetFactory::resultBox("ScanKeyWords_KeyWordDensity_TextBox", area);
    layout->addWidget(m_densitiesBox, 3, 1);

    // Room for a count line such as "12 - oak furniture" and for the largest word count.
    m_uniqueWordCount->setMinimumWidth(
        m_uniqueWordCount->fontMetrics().horizontalAdvance(QStringLiteral("Unique Word Count=999999")));
    for (QPlainTextEdit* box : {m_wordCountsBox, m_matchesBox, m_densitiesBox})
        box->setMinimumWidth(WidgetFactory::textWidth(*box, kResultColumns));
    // With Unicode Words off, words with letters outside A-Z are left out of the
    // counts: the note says how many, and its button counts them.
    m_uncountedWords = new QWidget(area);
    auto* uncounted = new QHBoxLayout(m_uncountedWords);
    uncounted->setContentsMargins(0, 0, 0, 0);
    m_uncountedWordsNote = WidgetFactory::label("ScanKeyWords_UncountedWords_Label", QString(), m_uncountedWords);
    m_uncountedWordsNote->setWordWrap(true);
    uncounted->addWidget(m_uncountedWordsNote, 1);
    m_countUnicodeWords =
        WidgetFactory::button("ScanKeyWords_CountUnicodeWords", QStringLiteral("Count Them"), m_uncountedWords);
    m_countUnicodeWords->setToolTip(QStringLiteral("Turns on Unicode Words (Prefs) and scans the page again"));
    uncounted->addWidget(m_countUnicodeWords);
    m_uncountedWords->hide();
    layout->addWidget(m_uncountedWords, 4, 0, 1, 2);

    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(3, 1);
    return area;
}

// Call once: a second call would connect each signal again, and one click would then run its
// command twice.
void ScanKeywordsTab::connectTo(CommandRunner& runner, QAction& loadPage, QAction& rescanPage)
{
    m_runner = &runner;
    connect(m_loadPage, &QPushButton::clicked, &loadPage, &QAction::trigger);
    connect(m_rescanPage, &QPushButton::clicked, &rescanPage, &QAction::trigger);
    // textEdited reports the user's typing but not setText, so the text that refresh writes does
    // not come back as a new command.
    connect(m_additionalKeywords, &QLineEdit::textEdited, this, &ScanKeywordsTab::setAdditionalKeywords);
    connect(m_clearAdditionalKeywords, &QPushButton::clicked, this, &ScanKeywordsTab::clearAdditionalKeywords);
    // activated is emitted for the user's choice and not for setCurrentIndex. Typed text doesn't
    // pass through here but through the line edit below.
    connect(m_minimumMatches, &QComboBox::activated, this,
            [this](int index) { setMinimumMatches(m_minimumMatches->itemText(index)); });
    // lineEdit() is null for a combo box that is not editable, so this connection depends on
    // m_minimumMatches being an editable one.
    connect(m_minimumMatches->lineEdit(), &QLineEdit::textEdited, this, &ScanKeywordsTab::setMinimumMatches);
    connect(m_countUnicodeWords, &QPushButton::clicked, this, [this] {
        m_runner->run([](shell::Commands& c) {
            // The flag is set before the rescan within the same command, so the new scan already
            // counts these words.
            c.options.setFlag(&base::OptionFlags::unicodeWords, true);
            c.pages.rescanPage();
        });
    });
}

void ScanKeywordsTab::setAdditionalKeywords(const QString& text)
{
    m_runner->run([bytes = m_runner->codec().toBytes(text)](shell::Commands& c) { c.options.setUserKeywords(bytes); });
}

void ScanKeywordsTab::clearAdditionalKeywords()
{
    // The line edit is not cleared here. It changes when refresh next finds it different from the
    // application's keywords.
    m_runner->run([](shell::Commands& c) { c.options.clearUserKeywords(); });
}

void ScanKeywordsTab::setMinimumMatches(const QString& text)
{
    m_runner->run(
        [bytes = m_runner->codec().toBytes(text)](shell::Commands& c) { c.options.setMinMatchesText(bytes); });
}

void ScanKeywordsTab::refresh(const shell::Application& app)
{
    const QString additional = m_runner->codec().toText(app.userKeywords());
    // setText moves the cursor to the end and drops the undo history, so calling it with unchanged
    // text would disturb someone typing in the middle of the line.
    if (m_additionalKeywords->text() != additional)
        m_additionalKeywords->setText(additional);

    const QString minimum = m_runner->codec().toText(app.minMatchesText());
    if (m_minimumMatches->currentText() != minimum) {
        const QSignalBlocker blocker(m_minimumMatches);
        // findText gives -1 for a typed value that is not in the list. setCurrentIndex also
        // changes the edit text, so setEditText has to come after it for the typed value to stay.
        m_minimumMatches->setCurrentIndex(m_minimumMatches->findText(minimum));
        m_minimumMatches->setEditText(minimum);
    }

    const keywords::ScanOutputs& outputs = app.outputs();
    m_wordCounts->show(outputs.wordCounts, m_runner->codec());
    m_matches->show(outputs.keywordMatches, m_runner->codec());
    m_densities->show(outputs.keywordDensity, m_runner->codec());
    m_uniqueWordCount->setText(m_runner->codec().toText(outputs.uniqueWordCountLabel));
    refreshUncountedWords(app);
}

void ScanKeywordsTab::refreshUncountedWords(const shell::Application& app)
{
    const base::OptionFlags& flags = app.flags();
    const std::string& body = app.page().decoder.strippedBody;
    // Of the four combinations of these two flags, only Unicode Words off with
    // ignoreAlphanumericWords on can show the note. The last count is kept while it is hidden.
    if (flags.unicodeWords || !flags.ignoreAlphanumericWords) {
        m_uncountedWords->hide();
        return;
    }
    // Counted again only for another scan's body: refresh runs after every command.
    if (&app.page() != m_countedPage || body.data() != m_countedBody || body.size() != m_countedBodySize ||
        flags.wordDelimiters != m_countedDelimiters) {
        // The page and body pointers are only compared, never read through, so it does not matter
        // if what they pointed to has gone.
        m_countedPage = &app.page();
        m_countedBody = body.data();
        m_countedBodySize = body.size();
        m_countedDelimiters = flags.wordDelimiters;
        m_uncountedCount = shell::countWordsOutsideAscii(body, flags.wordDelimiters);
    }
    // A count of 1 reads "1 word with accented or non-Latin letters was not counted."; 2 reads "2
    // words ... were not counted." For 0 the text is set too, but the row is hidden.
    m_uncountedWordsNote->setText(QStringLiteral("%1 %2 with accented or non-Latin letters %3 not counted.")
                                      .arg(QString::fromStdString(shell::groupedNumber(m_uncountedCount)))
                                      .arg(m_uncountedCount == 1 ? QStringLiteral("word") : QStringLiteral("words"))
                                      .arg(m_uncountedCount == 1 ? QStringLiteral("was") : QStringLiteral("were")));
    m_uncountedWords->setVisible(m_uncountedCount > 0);
}

} // namespace keyloom::gui
