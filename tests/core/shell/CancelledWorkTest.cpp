/*
 * Runs page loads, rescans, saves and rebuilds that are cancelled at one progress report after
 * another, and checks that the application's state stays as it was. Each test loads a page large
 * enough to report several times and hands a command to cancelAtEveryReport, which repeats it with
 * the cancel one report later each time until a run gets through. snapshot turns the state into
 * text before and after a cancelled run, so a leftover change shows as a text difference. The last
 * run is the one that completes, so the expectations after the helper look at the command's
 * finished result.
 */
#include "AppFixture.h"
#include "ReadabilityText.h"
#include "ScriptedProgress.h"
#include "shell/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

using keyloom::shell::Commands;
using keyloom::testing::readabilityText;
using keyloom::testing::readFile;
using keyloom::testing::ScriptedProgress;

namespace {

// Pages long enough for the decoder to report several times on the way.
std::string page(const std::string& title, const std::string& words, int paragraphs = 4000)
{
    std::string text = "<html>\r\n<head>\r\n<title>" + title + "</title>\r\n" +
                       "<meta name=\"description\" content=\"About " + title + "\">\r\n" +
                       "<meta name=\"keywords\" content=\"" + words + "\">\r\n</head>\r\n<body>\r\n";
    // The number cycles through 0 to 6, so the text grows with `paragraphs` while the set of
    // different words stays small.
    for (int i = 0; i < paragraphs; ++i)
        text += "<p>" + words + " and <b>more</b> " + std::to_string(i % 7) + "</p>\r\n";
    return text + "</body>\r\n</html>\r\n";
}

// Everything a command could change, written out so that two states compare
// (and a difference shows) as text.
std::string snapshot(const keyloom::testing::AppFixture& f)
{
    const keyloom::shell::Application& app = *f.app;
    const keyloom::keywords::PageAnalysis& page = app.page();
    std::ostringstream out;
    out << "title " << app.windowTitle() << "\nfile " << app.currentFileName() << "\nbytes " << page.cache.bytes()
        << "\nlength " << page.cache.length() << "\neditor " << f.editor.text << ' ' << f.editor.modified
        << "\npage title " << page.decoder.pageTitle << "\nbody " << page.decoder.strippedBody;
    // The positions are written beside name and value, so a list taken from another text differs
    // even where its names and values agree.
    for (const auto& entry : page.metaTags.entries)
        out << "\nmeta " << entry.name << '=' << entry.value << ' ' << entry.startPos << ' ' << entry.endPos;
    out << "\nwords " << page.words.wordCount();
    for (std::int64_t i = 0; i < page.words.distinctWordCount(); ++i)
        out << ' ' << page.words.dictionaryWord(i) << ':' << page.words.dictionaryCount(i);
    for (const auto& record : page.keywords.records)
        out << "\nkeyword " << record.text << ' ' << record.bodyMatches << ' ' << record.titleMatches;
    for (const std::string& field : app.fields().text)
        out << "\nfield " << field;
    const keyloom::keywords::ScanOutputs& o = app.outputs();
    out << "\noutputs " << o.keywordMatches << '|' << o.keywordDensity << '|' << o.wordCounts << '|' << o.bodyText
        << '|' << o.uniqueWordCountLabel << '|' << o.wordCountLabel << '|' << o.report;
    for (const std::string& warning : o.warnings)
        out << "\nwarning " << warning;
    out << "\nfilters " << app.filterBoxText() << "\nuser keywords " << app.userKeywords();
    for (const std::string& caption : app.quickLoadMenu().caption)
        out << "\nquick " << caption;
    // With the last save's text and the edited state in the snapshot, a cancelled save can neither
    // claim to be done nor clear the edited state unnoticed.
    out << "\nstatus " << app.pageStatus().lastSave << ' ' << app.pageEdited();
    return out.str();
}

// Runs `command` with a progress that cancels at report 1, 2, 3 ... and checks
// after each cancelled run that nothing changed; stops at the first run that
// is not cancelled, which must bring the progress to its end. `before` sets up
// each run (a dialog's answer, an edit). Returns how many runs were cancelled.
int cancelAtEveryReport(keyloom::testing::AppFixture& f, const std::function<void()>& before,
                        const std::function<void(Commands&)>& command)
{
    // The loop has no bound of its own; it ends when cancelAt lies past the command's last report.
    // If a command can be cancelled at each of 5 reports, runs 1 to 5 are cancelled, the run with
    // 6 finishes and 5 is returned.
    for (int cancelAt = 1;; ++cancelAt) {
        // `before` runs ahead of the snapshot, so what it sets up, such as typed text, belongs to
        // the state a cancelled run must keep.
        before();
        const std::string state = snapshot(f);
        ScriptedProgress progress;
        progress.cancelAtReport = cancelAt;
        f.work.setProgress(progress);
        // The counter is a running total over the fixture's life, so a run counts as cancelled
        // when the total moved. The result of run cannot tell, as it is expected to be true either
        // way.
        const int cancelledBefore = f.work.cancelledRuns;
        EXPECT_TRUE(f.run(command));
        // `progress` lives for one pass only, so it is replaced before it goes out of scope.
        f.work.setProgress(keyloom::base::noProgress());
        EXPECT_EQ(progress.outOfRange, 0);
        if (f.work.cancelledRuns == cancelledBefore) {
            EXPECT_TRUE(progress.reachedEnd());
            return cancelAt - 1;
        }
        EXPECT_EQ(snapshot(f), state) << "cancelled at report " << cancelAt;
        // Going on would start later runs from a state already changed, so the first difference
        // ends the loop. EXPECT_EQ alone would not leave the function.
        if (snapshot(f) != state)
            return cancelAt;
    }
}

} // namespace

// The first page is loaded in full, so that a cancelled load has a page, fields and word counts to
// preserve.
TEST(CancelledWork, LoadCancelledAnywhereLeavesEverythingAsBefore)
{
    keyloom::testing::AppFixture f;
    const std::string first = f.load("first.html", page("First", "red, shoes"));
    const std::string second = f.folder.write("second.html", page("Second", "blue, boots"));
    // Each pass asks for a file again, so each needs its own dialog answer; allConsumed below
    // shows that none was left over.
    const int cancelled = cancelAtEveryReport(
        f, [&] { f.platform.expectOpen(second); }, [](Commands& c) { c.pages.loadPage(); });
    // Without a single cancel the helper would return 0 and have compared nothing, so a least
    // number of cancelled runs is required.
    EXPECT_GT(cancelled, 3);
    EXPECT_EQ(f.app->currentFileName(), second);
    EXPECT_EQ(f.app->fields().text[1], "About Second");
    EXPECT_TRUE(f.platform.allConsumed());
}

TEST(CancelledWork, RescanOfAnEditCancelledAnywhereLeavesEverythingAsBefore)
{
    keyloom::testing::AppFixture f;
    f.load("first.html", page("First", "red, shoes"));
    const std::string edited = page("Edited", "green, hats");
    const int cancelled = cancelAtEveryReport(
        f, [&] { f.editor.type(edited); }, [](Commands& c) { c.pages.rescanPage(); });
    EXPECT_GT(cancelled, 3);
    EXPECT_EQ(f.app->page().cache.text(), edited);
    EXPECT_EQ(f.app->fields().text[0], "Edited");
    EXPECT_FALSE(f.editor.modified);
}

// With the audit and readability in the report, readability reads the audit's
// parse, beside the audit; a page of a megabyte or more is audited as a job a
// cancel leaves behind, readability in it. A cancel anywhere still leaves
// everything as it was, and readability finds what it finds from a parse of
// its own.
TEST(CancelledWork, RescanWithTheAuditAndReadabilityCancelledAnywhereLeavesEverythingAsBefore)
{
    struct Case {
        const char* name;
        int paragraphs;
    };
    const Case cases[] = {{"audited in the scan", 4000}, {"audited as a job", 30000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyloom::testing::AppFixture f;
        f.app->setReadabilityEveryScan(true);
        f.run([](Commands& commands) {
            commands.options.setFlag(&keyloom::base::OptionFlags::includeAuditInReport, true);
            commands.options.setFlag(&keyloom::base::OptionFlags::includeReadabilityInReport, true);
        });
        f.load("first.html", page("First", "red, shoes", c.paragraphs));
        const std::string edited = page("Edited", "green hats are sold here", c.paragraphs);
        // Keeps the two cases on either side of 1,048,576 bytes. A paragraph here takes 51 bytes,
        // so 4000 make about 204,000 and 30000 about 1,530,000; a shorter page text could put both
        // on the same side.
        ASSERT_EQ(edited.size() >= (1U << 20), c.paragraphs > 4000);
        const int cancelled = cancelAtEveryReport(
            f, [&] { f.editor.type(edited); }, [](Commands& commands) { commands.pages.rescanPage(); });
        EXPECT_GT(cancelled, 3);
        const std::string report = f.app->outputs().report;
        EXPECT_NE(report.find("Page Audit"), std::string::npos);
        EXPECT_NE(report.find("Readability"), std::string::npos);
        ASSERT_TRUE(f.app->readability());
        const std::string beside = readabilityText(*f.app->readability());
        EXPECT_GT(f.app->readability()->counts.words, static_cast<std::size_t>(c.paragraphs));
        // Readability stays switched on while the audit goes, so this rescan has no audit parse to
        // share. The earlier result was kept as text for comparison, as the rescan replaces it.
        f.run([](Commands& commands) {
            commands.options.setFlag(&keyloom::base::OptionFlags::includeAuditInReport, false);
            commands.pages.rescanPage();
        });
        ASSERT_TRUE(f.app->readability());
        EXPECT_EQ(readabilityText(*f.app->readability()), beside);
    }
}

TEST(CancelledWork, SaveAndRebuildCancelledAnywhereLeaveThePageAndTheFile)
{
    keyloom::testing::AppFixture f;
    const std::string original = page("First", "red, shoes");
    const std::string path = f.load("first.html", original);
    // One edit serves all the runs: a cancelled save leaves it pending, so `before` has nothing to
    // do.
    f.run([](Commands& c) { c.metaFields.setFieldText(1, "Changed"); });
    int cancelled = cancelAtEveryReport(
        f, [] {}, [](Commands& c) { c.pages.savePage(); });
    EXPECT_GT(cancelled, 1);
    EXPECT_NE(readFile(path), original);
    EXPECT_NE(readFile(path).find("content=\"Changed\""), std::string::npos);
    EXPECT_EQ(f.app->pageStatus().lastSave,
              "Saved " + keyloom::shell::groupedNumber(static_cast<std::int64_t>(readFile(path).size())) +
                  " bytes to " + path);

    f.run([](Commands& c) { c.metaFields.setFieldText(1, "Again"); });
    cancelled = cancelAtEveryReport(
        f, [] {}, [](Commands& c) { c.pages.rebuildPage(); });
    EXPECT_GT(cancelled, 1);
    EXPECT_NE(f.editor.text.find("content=\"Again\""), std::string::npos);
    // Rebuilding puts the edit into the editor's text only; the file still holds what the save
    // above wrote.
    EXPECT_EQ(readFile(path).find("Again"), std::string::npos);
}

// The snapshot includes the quick-load captions, so a cancelled run that reordered them would
// fail. The completing run must show a file other than the second, which was on show before.
TEST(CancelledWork, CancelledLoadOfAQuickLoadEntryKeepsTheList)
{
    keyloom::testing::AppFixture f;
    f.load("first.html", page("First", "red"));
    const std::string second = f.load("second.html", page("Second", "blue"));
    const int cancelled = cancelAtEveryReport(
        f, [] {}, [](Commands& c) { c.pages.loadQuickLoadEntry(1); });
    EXPECT_GT(cancelled, 3);
    EXPECT_NE(f.app->currentFileName(), second);
}
