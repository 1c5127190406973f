// The Readability tab's wiring: filled at every scan with the core's figures,
// the gauge, the findings, why it is empty, and a finding's double-click
// selecting its sentence in View Body with the highlights on.

#include "ScoreGauge.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "readability/ScoreView.h"
#include "shell/Application.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>

namespace keyloom::testing {
namespace {

const std::string kLongSentence = "We build tables from oak that grows slowly in the hills and we dry every board for "
                                  "two years before it is cut and sold";
const std::string kPage = "<html lang=\"en\"><head><title>Oak</title></head>\r\n<body><p>" + kLongSentence +
                          ". Ask us.</p></body></html>\r\n";

class ReadabilityTab : public WindowFixture {
protected:
    void load(gui::MainForm& window, const std::string& bytes)
    {
        platform.expectOpen(folder.write("page.html", bytes));
        find<QPushButton>(window, "Command1").click();
    }

    static QTreeWidgetItem* itemOfCode(QTreeWidget& list, const QString& code)
    {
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
    const QString tones[] = {"easy", "standard", "difficult"};
    EXPECT_EQ(gauge.tone(), tones[static_cast<int>(readability::toneOf(r->band))]);
    EXPECT_EQ(find<QLabel>(*window, "Readability_Formula").text(), "Flesch Reading Ease");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Language").text(), "en");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Words").text(), "27");
    EXPECT_EQ(find<QLabel>(*window, "Readability_Sentences").text(), "2");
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
    auto& body = find<QPlainTextEdit>(*window, "ScanKeyWords_StrippedHTMLDocument_TextBox");
    auto& highlight = find<QCheckBox>(*window, "ViewBody_HighlightReadability");
    auto& tabs = find<QTabWidget>(*window, "SSTab1");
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
        if (view.rawBody != find<QCheckBox>(*window, "ViewBody_ShowRAWBODY_CHeckBox").isChecked()) {
            find<QCheckBox>(*window, "ViewBody_ShowRAWBODY_CHeckBox").click();
            find<QPushButton>(*window, "Command2").click();
        }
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

    highlight.click();
    EXPECT_TRUE(body.extraSelections().isEmpty());
    highlight.click();
    EXPECT_FALSE(body.extraSelections().isEmpty());
}

} // namespace
} // namespace keyloom::testing
