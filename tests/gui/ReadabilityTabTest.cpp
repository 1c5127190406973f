// The Readability tab's wiring: filled at every scan with the core's figures,
// the gauge, the findings, why it is empty, and a finding's double-click
// selecting its sentence in View Body with the highlights on.

#include "ScoreGauge.h"
#include "ViewBodyTab.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "readability/ScoreView.h"
#include "shell/Application.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTreeWidget>

#include <functional>

namespace keyloom::testing {
namespace {

// 25 words and no full stop, so each page adds its own ending. It must stay defined above kPage,
// which is built from it during static initialization.
const std::string kLongSentence = "We build tables from oak that grows slowly in the hills and we dry every board for "
                                  "two years before it is cut and sold";
// The body opens the second line and its two tags take 9 columns, which puts the sentence at 2:10.
// With the two words of the closing sentence the page counts 25 + 2 = 27 words.
const std::string kPage = "<html lang=\"en\"><head><title>Oak</title></head>\r\n<body><p>" + kLongSentence +
                          ". Ask us.</p></body></html>\r\n";

class ReadabilityTab : public WindowFixture {
protected:
    static QTreeWidgetItem* itemOfCode(QTreeWidget& list, const QString& code)
    {
        // Column 2 holds the finding's code. Only top-level items are searched; the first match
        // wins, and null means that no finding has the code.
        const auto found = list.findItems(code, Qt::MatchExactly, 2);
        return found.isEmpty() ? nullptr : found.front();
    }
};

TEST_F(ReadabilityTab, FilledAtEachScanWithTheCoresFiguresGaugeAndFindings)
{
    auto window = start();
    auto& gauge = find<gui::ScoreGauge>(*window, "Readability_Gauge");
    EXPECT_FALSE(gauge.score());
    load(*window, kPage);
    const auto& r = window->application().readability();
    ASSERT_TRUE(r && r->score);
    EXPECT_DOUBLE_EQ(*gauge.score(), *r->score);
    EXPECT_DOUBLE_EQ(gauge.ease(), readability::easeOf(*readability::formulaFor("en"), *r->score));
    // Indexed by the tone's numeric value, so the order must follow the enumeration's.
    const QString tones[] = {"easy", "standard", "difficult"};
    EXPECT_EQ(gauge.tone(), tones[static_cast<int>(readability::toneOf(r->band))]);
    EXPECT_EQ(find<QLabel>(*window, "Readability_Formula").text(), "Flesch Reading Ease");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Language").text(), "en");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Words").text(), "27");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Sentences").text(), "2");
    // One of the two sentences is too long: 1 / 2 gives 50.0 %.
    EXPECT_EQ(find<QLabel>(*window, "Readability_LongSentenceShare").text(), "50.0 %");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Reason").text(), "");

    auto& list = find<QTreeWidget>(*window, "Readability_Findings");
    QTreeWidgetItem* longSentence = itemOfCode(list, "sentence-too-long");
    ASSERT_NE(longSentence, nullptr);
    EXPECT_EQ(longSentence->text(1), "2:10"); // line:column, after "<body><p>"
    EXPECT_EQ(longSentence->text(0), "notice");

    // The next scan's page has no language: the tab empties and says why.
    load(*window, "<html><body><p>" + kLongSentence + ".</p></body></html>");
    EXPECT_FALSE(gauge.score());
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(find<QLabel>(*window, "Readability_Words").text(), "");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Reason").text(),
              "The page names no language (<html lang>): set one to score its text.");
}

TEST_F(ReadabilityTab, DoubleClickSelectsTheSentenceInViewBodyInEitherBodyView)
{
    auto window = start();
    load(*window, kPage);
    // One text box serves both views: the counted words joined by commas, or the decoded body.
    auto& body = find<QPlainTextEdit>(*window, "ScanKeyWords_StrippedHTMLDocument_TextBox");
    auto& highlight = find<QCheckBox>(*window, "ViewBody_HighlightReadability");
    auto& tabs = find<QTabWidget>(*window, "SSTab1");
    // Off at the start, so finding it checked after the first double-click proves that the
    // double-click turned it on.
    EXPECT_FALSE(highlight.isChecked());

    struct View {
        bool rawBody;
        QString selected;
    };
    // The list of counted words, and the decoded body.
    const View views[] = {
        {false, "We, build, tables, from, oak, that, grows, slowly, in, the, hills, and, we, dry, every, board, for, "
                "two, years, before, it, is, cut, and, sold"},
        {true, QString::fromStdString(kLongSentence)},
    };
    for (const View& view : views) {
        // A click toggles the box, so it is clicked only when the view differs from the wanted
        // one. The Command2 click then scans again, and the finding is looked up afresh in each
        // round.
        if (view.rawBody != find<QCheckBox>(*window, "ViewBody_ShowRAWBODY_CHeckBox").isChecked()) {
            find<QCheckBox>(*window, "ViewBody_ShowRAWBODY_CHeckBox").click();
            find<QPushButton>(*window, "Command2").click();
        }
        // Leaves View Body first, so that the tab check below can only pass if the double-click
        // switched back.
        showTab(*window, "Readability");
        auto& list = find<QTreeWidget>(*window, "Readability_Findings");
        QTreeWidgetItem* longSentence = itemOfCode(list, "sentence-too-long");
        ASSERT_NE(longSentence, nullptr);
        emit list.itemDoubleClicked(longSentence, 0);
        EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "View Body");
        EXPECT_TRUE(highlight.isChecked());
        EXPECT_EQ(body.textCursor().selectedText().toStdString(), view.selected.toStdString()) << view.rawBody;
        EXPECT_FALSE(body.extraSelections().isEmpty());
    }

    // The highlights are on after the double-clicks: the first click must remove them and the
    // second lay them again.
    highlight.click();
    EXPECT_TRUE(body.extraSelections().isEmpty());
    highlight.click();
    EXPECT_FALSE(body.extraSelections().isEmpty());
}

// Laying the highlights costs a cursor a passage and a repaint: every command
// refreshes the window, but only a new body text, a new readability or the
// toggle lays them again.
TEST_F(ReadabilityTab, HighlightsAreLaidAgainOnlyWhenTheirTextPassagesOrToggleChanged)
{
    auto window = start();
    load(*window, kPage);
    find<QCheckBox>(*window, "ViewBody_HighlightReadability").click();
    showTab(*window, "View Body");
    // The tab has no meta-object of its own to be found by.
    auto* viewBody = dynamic_cast<gui::ViewBodyTab*>(find<QTabWidget>(*window, "SSTab1").currentWidget());
    ASSERT_NE(viewBody, nullptr);
    auto& body = find<QPlainTextEdit>(*window, "ScanKeyWords_StrippedHTMLDocument_TextBox");
    // Without highlights to begin with, the steps that must keep them would prove nothing.
    ASSERT_FALSE(body.extraSelections().isEmpty());

    struct Step {
        const char* what;
        std::function<void()> act;
        bool laidAgain;
    };
    auto& title = find<QLineEdit>(*window, "MetaTag_TextBox_0");
    const Step steps[] = {
        {"a keystroke in a field",
         [&] {
             title.setText("Oak tables");
             // setText does not emit textEdited, which Qt keeps for the user's typing, so the
             // keystroke is signalled by hand.
             emit title.textEdited(title.text());
         },
         false},
        {"another tab and back",
         [&] {
             showTab(*window, "Readability");
             showTab(*window, "View Body");
         },
         false},
        {"a rescan", [&] { find<QPushButton>(*window, "Command2").click(); }, true},
        {"the other body view",
         [&] {
             find<QCheckBox>(*window, "ViewBody_ShowRAWBODY_CHeckBox").click();
             find<QPushButton>(*window, "Command2").click();
         },
         true},
        {"the toggle", [&] { find<QCheckBox>(*window, "ViewBody_HighlightReadability").click(); }, true},
    };
    // The steps share one window and each starts from the state the last one left. The toggle
    // comes last because it turns the highlights off, while the steps that expect no new laying
    // also check that the highlights are still there.
    for (const Step& step : steps) {
        const std::uint64_t before = viewBody->highlightLayings();
        step.act();
        // Only whether the counter moved matters, not by how much: one step may refresh the window
        // several times.
        EXPECT_EQ(viewBody->highlightLayings() != before, step.laidAgain) << step.what;
        if (!step.laidAgain) {
            EXPECT_FALSE(body.extraSelections().isEmpty()) << step.what;
        }
    }
}

// The highlights' formats laid over each other at a position of the box, as it paints them.
QTextCharFormat highlightAt(const QPlainTextEdit& box, const QString& text)
{
    // Takes the first occurrence. A missing text gives -1, which fails the check and lies before
    // every selection, so the format returned is empty.
    const int position = box.toPlainText().indexOf(text);
    EXPECT_GE(position, 0) << text.toStdString();
    QTextCharFormat merged;
    // Merged in list order: a later selection wins for a property both set, while properties set
    // by only one survive. Grey under yellow gives yellow, and a wavy underline keeps the grey
    // behind it. The end position is exclusive.
    for (const QTextEdit::ExtraSelection& selection : box.extraSelections())
        if (selection.cursor.selectionStart() <= position && position < selection.cursor.selectionEnd())
            merged.merge(selection.format);
    return merged;
}

TEST_F(ReadabilityTab, HighlightsEachKindOfPassageInAStyleOfItsOwn)
{
    // A same-start run, a long sentence and a passive one, then short paragraphs
    // that take the text past 300 words without a subheading.
    std::string filler;
    // The two sentences have 8 and 7 words, so a paragraph holds 8 x 15 = 120 and the three hold
    // 360, past the 300 by themselves.
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        filler += "<p>";
        for (int i = 0; i < 8; ++i)
            filler += "A dog runs in the park each day. My cat sleeps on the warm mat. ";
        filler += "</p>\n";
    }
    std::filesystem::create_directories(folder.path() / "readability");
    // Written before the window starts. Its entries, was and made, are the words that mark the
    // passive sentence in the page below.
    folder.write("readability/passive-en.txt", "aux was\nmade\n");
    auto window = start();
    // The decoded body is needed here: in the list of counted words "Cats eat" would read "Cats,
    // eat" and not be found.
    find<QCheckBox>(*window, "ViewBody_ShowRAWBODY_CHeckBox").click();
    load(*window, "<html lang=\"en\"><body><p>Cats sleep. Cats eat. Cats play. " + kLongSentence +
                      ". The top was made by hand.</p>\n" + filler + "</body></html>");
    auto& body = find<QPlainTextEdit>(*window, "ScanKeyWords_StrippedHTMLDocument_TextBox");
    find<QCheckBox>(*window, "ViewBody_HighlightReadability").click();
    showTab(*window, "View Body");

    // An invalid colour, standing for no background at all. A format without the property would
    // otherwise answer with the default brush's black.
    const QColor none;
    const QColor grey(0xe4, 0xe4, 0xe4);
    const QColor yellow(0xff, 0xf0, 0x8a);
    struct Case {
        const char* text;
        QTextCharFormat::UnderlineStyle underline;
        QColor background;
    };
    // Each text lies in a different mix of passages. The grey of the text without subheading runs
    // under them all, so it shows wherever no other background covers it.
    const Case cases[] = {
        {"Cats eat", QTextCharFormat::DotLine, grey},             // a same-start run, in the text without subheading
        {"oak that grows", QTextCharFormat::NoUnderline, yellow}, // a long sentence's colour over the grey
        {"was made", QTextCharFormat::WaveUnderline, grey},       // a passive sentence
        {"warm mat", QTextCharFormat::NoUnderline, grey},         // only the text without subheading
    };
    for (const Case& c : cases) {
        const QTextCharFormat format = highlightAt(body, QString::fromLatin1(c.text));
        EXPECT_EQ(format.underlineStyle(), c.underline) << c.text;
        EXPECT_EQ(format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : none, c.background)
            << c.text;
    }
    // The box's tooltip explains the styles to the user, so its wording has to change along with
    // the dotted underline checked above.
    EXPECT_TRUE(find<QCheckBox>(*window, "ViewBody_HighlightReadability").toolTip().contains("dotted green"));
}

} // namespace
} // namespace keyloom::testing
