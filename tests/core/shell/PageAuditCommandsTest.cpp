// The window's audit: refreshed at every scan, its block in the report only with
// Include Audit In Report, the focus keyphrase and a finding's place in the editor.

#include "AppFixture.h"
#include "ReadabilityText.h"
#include "ScriptedProgress.h"
#include "pipeline/PageAnalyser.h"
#include "shell/PageAuditor.h"
#include "shell/Preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace keyloom::testing {
namespace {

// The line breaks matter: the image starts the third line, which gives the 3:1 position expected
// in the report. The title lacks "oak chairs" and the paragraph has it, which the keyphrase tests
// rely on.
const std::string kPage = "<html><head><title>Short</title></head>\r\n<body><h1>Oak</h1>\r\n<img src=\"a.png\">"
                          "<p>oak chairs and tables</p></body></html>";

bool hasCode(const audit::AuditResult& result, std::string_view code)
{
    for (const audit::Finding& f : result.findings)
        if (f.code == code)
            return true;
    return false;
}

// What the Audit tab asks for when it shows: the audit the last scan left for later.
void auditShownPage(AppFixture& fixture)
{
    // A plain scan only marks the audit as pending. Expecting that first proves that the findings
    // read afterwards come from this call.
    EXPECT_TRUE(fixture.app->auditPending());
    fixture.run([](shell::Commands& c) { c.pages.auditPendingPage(); });
    EXPECT_FALSE(fixture.app->auditPending());
}

TEST(PageAuditCommands, ReportIsUnchangedWithTheOptionOffAndEndsWithTheAuditWithItOn)
{
    AppFixture fixture;
    fixture.load("page.htm", kPage);
    auditShownPage(fixture);
    const std::string classic = fixture.app->outputs().report;
    EXPECT_EQ(classic.find("Page Audit"), std::string::npos);
    EXPECT_TRUE(hasCode(fixture.app->audit(), "title-too-short"));

    fixture.run([](shell::Commands& c) { c.options.setFlag(&keyloom::base::OptionFlags::includeAuditInReport, true); });
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    const std::string withAudit = fixture.app->outputs().report;
    ASSERT_EQ(withAudit.substr(0, classic.size()), classic);
    const std::string block = withAudit.substr(classic.size());
    EXPECT_NE(block.find("Page Audit"), std::string::npos);
    EXPECT_NE(block.find("3:1 warning: An image without ALT text [img-alt-missing]\r\n"), std::string::npos);
    EXPECT_EQ(block.find("\n\n"), std::string::npos); // CR LF line ends, as the report has

    fixture.run(
        [](shell::Commands& c) { c.options.setFlag(&keyloom::base::OptionFlags::includeAuditInReport, false); });
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    auditShownPage(fixture);
    EXPECT_EQ(fixture.app->outputs().report, classic);
}

TEST(PageAuditCommands, FocusKeyphraseAuditsTheShownPageAgain)
{
    AppFixture fixture;
    fixture.load("oak-chairs.htm", kPage);
    auditShownPage(fixture);
    // Without a keyphrase there is nothing to look for, so the focus findings must be absent
    // before it is set.
    EXPECT_FALSE(hasCode(fixture.app->audit(), "focus-not-in-title"));
    // The generation rises with a new audit, so it shows that one ran even where the findings
    // would look the same.
    const auto before = fixture.app->auditGeneration();
    fixture.run([](shell::Commands& c) { c.pages.setFocusKeyphrase("oak chairs"); });
    EXPECT_GT(fixture.app->auditGeneration(), before);
    // For "oak chairs" the title "Short" fails, the paragraph "oak chairs and tables" passes, and
    // the file name oak-chairs.htm passes too, the hyphen counting as a word break.
    EXPECT_TRUE(hasCode(fixture.app->audit(), "focus-not-in-title"));
    EXPECT_FALSE(hasCode(fixture.app->audit(), "focus-not-in-first-paragraph"));
    EXPECT_FALSE(hasCode(fixture.app->audit(), "focus-not-in-file-name"));
    // and it stays for the next scan
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    auditShownPage(fixture);
    EXPECT_TRUE(hasCode(fixture.app->audit(), "focus-not-in-title"));
}

TEST(PageAuditCommands, CancelledKeyphraseAuditKeepsTheFindingsShown)
{
    AppFixture fixture;
    fixture.load("oak-chairs.htm", kPage);
    auditShownPage(fixture);
    // The count and generation are copied out as plain values, since audit() would show whatever
    // is current after the cancelled run.
    const std::size_t shown = fixture.app->audit().findings.size();
    const auto generation = fixture.app->auditGeneration();
    ScriptedProgress progress;
    // The audit is stopped at its first report, before it can deliver a result, so the earlier
    // findings have to stay and the generation must not move.
    progress.cancelAtReport = 1;
    fixture.work.setProgress(progress);
    fixture.run([](shell::Commands& c) { c.pages.setFocusKeyphrase("oak chairs"); });
    EXPECT_EQ(fixture.work.cancelledRuns, 1);
    EXPECT_EQ(fixture.app->audit().findings.size(), shown);
    EXPECT_EQ(fixture.app->auditGeneration(), generation);
}

// The Audit tab never shows the counts of an audit that was not made: a
// cancelled one says so until an audit is made again.
TEST(PageAuditCommands, ACancelledAuditIsKnownUntilTheNextAudit)
{
    AppFixture fixture;
    fixture.load("oak-chairs.htm", kPage);
    ScriptedProgress progress;
    progress.cancelAtReport = 0;
    fixture.work.setProgress(progress);
    fixture.run([](shell::Commands& c) { c.pages.auditPendingPage(); });
    EXPECT_EQ(fixture.work.cancelledRuns, 1);
    EXPECT_FALSE(fixture.app->auditPending());
    EXPECT_TRUE(fixture.app->auditCancelled());
    EXPECT_TRUE(fixture.app->audit().findings.empty());

    ScriptedProgress runs;
    fixture.work.setProgress(runs);
    fixture.run([](shell::Commands& c) { c.pages.setFocusKeyphrase(""); });
    EXPECT_FALSE(fixture.app->auditCancelled());
    EXPECT_TRUE(hasCode(fixture.app->audit(), "img-alt-missing"));

    fixture.work.setProgress(progress);
    fixture.run([](shell::Commands& c) { c.pages.setFocusKeyphrase("oak"); });
    EXPECT_TRUE(fixture.app->auditCancelled());
    fixture.work.setProgress(runs);
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); }); // a scan leaves a new audit for later
    EXPECT_FALSE(fixture.app->auditCancelled());
}

TEST(PageAuditCommands, ShowingAFindingSelectsItsPlaceInTheEditor)
{
    AppFixture fixture;
    fixture.load("page.htm", kPage);
    auditShownPage(fixture);
    const auto& findings = fixture.app->audit().findings;
    // The size serves as "not found". The ASSERT below stops the test before an invalid index
    // could be taken for a real finding.
    std::size_t image = findings.size();
    for (std::size_t i = 0; i < findings.size(); ++i)
        if (findings[i].code == "img-alt-missing")
            image = i;
    ASSERT_LT(image, findings.size());
    fixture.run([image](shell::Commands& c) { c.pages.showFinding(image); });
    // The selection is an offset into the page text and not a line and column: here 61, the 41
    // characters of the first line plus the 20 of the second, line ends included.
    EXPECT_EQ(fixture.editor.selectionStart, static_cast<std::int64_t>(kPage.find("<img")));
    fixture.run([](shell::Commands& c) { c.pages.showFinding(999); }); // no such finding: nothing happens
    EXPECT_EQ(fixture.editor.selectionStart, static_cast<std::int64_t>(kPage.find("<img")));
}

TEST(PageAuditCommands, AuditRulesFromThePrefsTabAreCheckedAndKept)
{
    AppFixture fixture;
    std::optional<std::string> problem;
    // The rules come back in a normal form, ordered by name and without the blank after the
    // semicolon, so the stored text differs from what was typed.
    fixture.run(
        [&](shell::Commands& c) { problem = c.options.setAuditRules("title-length=30-65; meta-keywords=off"); });
    EXPECT_EQ(problem, std::nullopt);
    EXPECT_EQ(fixture.app->flags().auditRules, "meta-keywords=off;title-length=30-65");
    // "lots" is not a range, so the call returns a problem and the rules accepted before stay in
    // force unchanged.
    fixture.run([&](shell::Commands& c) { problem = c.options.setAuditRules("title-length=lots"); });
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(fixture.app->flags().auditRules, "meta-keywords=off;title-length=30-65");

    fixture.load("page.htm", kPage);
    auditShownPage(fixture);
    // The name here is the code of a single finding, where title-length above names a check with
    // limits. The rescan is needed for the new rules to reach the audit.
    fixture.run([&](shell::Commands& c) { c.options.setAuditRules("title-too-short=off"); });
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    auditShownPage(fixture);
    EXPECT_FALSE(hasCode(fixture.app->audit(), "title-too-short"));
}

TEST(PageAuditCommands, WithoutAuditEveryScanOnlyTheReportOptionAudits)
{
    AppFixture fixture;
    fixture.app->setAuditEveryScan(false);
    fixture.load("page.htm", kPage);
    EXPECT_TRUE(fixture.app->audit().findings.empty());
    fixture.run([](shell::Commands& c) { c.options.setFlag(&keyloom::base::OptionFlags::includeAuditInReport, true); });
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    EXPECT_TRUE(hasCode(fixture.app->audit(), "img-alt-missing"));
    EXPECT_NE(fixture.app->outputs().report.text().find("[img-alt-missing]"), std::string::npos);
}

TEST(PageAuditCommands, PreferencesKeepTheAuditOptionAndRulesOnlyWhenSet)
{
    base::OptionFlags flags;
    const std::string defaults = shell::preferencesText(flags, shell::QuickLoadList{});
    EXPECT_EQ(defaults.find("Audit"), std::string::npos);

    flags.includeAuditInReport = 1;
    // The rules are given in the same normal form that setAuditRules() stores, and they have to
    // read back as exactly this text.
    flags.auditRules = "meta-keywords=off;title-length=30-65";
    const std::string text = shell::preferencesText(flags, shell::QuickLoadList{});
    base::OptionFlags read;
    shell::QuickLoadList quickLoad;
    shell::readPreferencesText(text, read, quickLoad);
    EXPECT_EQ(read.includeAuditInReport, 1);
    EXPECT_EQ(read.auditRules, flags.auditRules);
}

// A large page is audited as a job of the pool: the same findings as the plain
// audit, and a cancellation that leaves the job to the pool, which waits for it
// before it ends.
TEST(PageAuditCommands, LargePageAuditGivesTheSameFindingsAndCanBeLeft)
{
    std::string page = kPage;
    page.insert(page.find("</body>"), std::string(2 << 20, 'x'));
    html::DocumentCache cache;
    cache.setPage(page);
    const base::OptionFlags flags;
    const text::Encoding utf8 = text::Encoding::utf8();
    base::WorkPool pool(1);
    ScriptedProgress goOn;
    const audit::AuditResult threaded = shell::auditCachedPage(pool, cache, utf8, "page.htm", flags, "", {}, goOn);
    const audit::AuditResult plain = shell::auditShownPage(cache.text(), utf8, "page.htm", flags, "");
    ASSERT_EQ(threaded.findings.size(), plain.findings.size());
    for (std::size_t i = 0; i < plain.findings.size(); ++i)
        EXPECT_EQ(threaded.findings[i].code, plain.findings[i].code);

    ScriptedProgress cancelled;
    cancelled.cancelAtReport = 0;
    EXPECT_THROW(shell::auditCachedPage(pool, cache, utf8, "page.htm", flags, "", {}, cancelled), base::Cancelled);
    cache.setPage("<html></html>"); // the left job reads bytes of its own
}

// A page of a megabyte or more, scanned as the window scans it with
// readability: its audit runs as a job of `pool`, through `run` (which is
// handed the window's run and its arguments).
class LargePageScan {
public:
    using Run = std::function<audit::AuditResult(const pipeline::AuditRequest::Runner&, const html::DocumentCache&,
                                                 const text::Encoding&, const audit::TreeVisitor&, base::Progress&)>;

    LargePageScan()
    {
        std::string page = "<html lang=\"en\"><head><title>Oak</title></head><body>\n";
        while (page.size() < (1U << 20))
            page += "<p>The oak chairs were made by hand, because the old ones broke. They are sold here.</p>\n";
        m_cache.setPage(page + "</body></html>");
        m_settings.readability.emplace();
        m_settings.readabilityFolder = KEYLOOM_SOURCE_DIR "/data/readability";
    }

    pipeline::Analysis scan(base::WorkPool& pool, const Run& run, base::Progress& progress)
    {
        pipeline::PageSettings settings = m_settings;
        const pipeline::AuditRequest window = shell::windowAuditRequest(pool, m_cache, m_fileName, m_flags, m_focus);
        EXPECT_TRUE(window.run);
        settings.audit = window;
        settings.audit->run = [&](const html::DocumentCache& page, const text::Encoding& encoding,
                                  const audit::TreeVisitor& visitTree,
                                  base::Progress& asked) { return run(window.run, page, encoding, visitTree, asked); };
        return pipeline::analysePage(m_cache, m_fileName, settings, progress);
    }

    // The same page's readability from a parse of its own.
    readability::Readability alone() const
    {
        return *pipeline::analysePage(m_cache, m_fileName, m_settings).readability();
    }

private:
    html::DocumentCache m_cache;
    const base::OptionFlags m_flags;
    const std::string m_fileName = "page.htm";
    const std::string m_focus;
    pipeline::PageSettings m_settings;
};

// The job shows its parse to readability, which finds there what it finds from
// a parse of its own.
TEST(PageAuditCommands, ALargePagesReadabilityReadsItsAuditJobsParse)
{
    LargePageScan large;
    base::WorkPool pool(1);
    int visits = 0;
    const auto countingVisits = [&](const pipeline::AuditRequest::Runner& window, const html::DocumentCache& page,
                                    const text::Encoding& encoding, const audit::TreeVisitor& visitTree,
                                    base::Progress& progress) {
        EXPECT_TRUE(visitTree);
        const audit::TreeVisitor counted = [&](const audit::PageTree& tree, const audit::AuditInput& input) {
            ++visits;
            visitTree(tree, input);
        };
        return window(page, encoding, counted, progress);
    };
    const pipeline::Analysis analysis = large.scan(pool, countingVisits, base::noProgress());
    EXPECT_EQ(visits, 1);
    ASSERT_TRUE(analysis.audit());
    ASSERT_TRUE(analysis.readability());
    EXPECT_GT(analysis.readability()->counts.words, 10000U);
    EXPECT_EQ(readabilityText(*analysis.readability()), readabilityText(large.alone()));
}

// Cancelled while the job runs, the scan returns; the job is left with
// readability in it and reads nothing the scan held (its progress, settings
// and page go before the pool waits for the job).
TEST(PageAuditCommands, AScanCancelledWhileItsAuditJobRunsLeavesTheJobNothingOfTheScan)
{
    base::WorkPool pool(1);
    auto large = std::make_unique<LargePageScan>();
    auto progress = std::make_unique<ScriptedProgress>();
    const auto cancelledOnceStarted = [&](const pipeline::AuditRequest::Runner& window, const html::DocumentCache& page,
                                          const text::Encoding& encoding, const audit::TreeVisitor& visitTree,
                                          base::Progress& asked) {
        progress->cancelAtReport = 0; // from now on
        return window(page, encoding, visitTree, asked);
    };
    EXPECT_THROW(large->scan(pool, cancelledOnceStarted, *progress), base::Cancelled);
    large.reset();
    progress.reset();
}

} // namespace
} // namespace keyloom::testing
