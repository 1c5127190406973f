// The window's readability: made at every scan with its passages when the
// window asks, with the rules kept in the preferences; the report unchanged.

#include "AppFixture.h"

#include <gtest/gtest.h>

namespace keyloom::testing {
namespace {

// Loads a generated page into a fresh app and checks when its readability is made and which
// sentence limit it uses, partly through the app's own result and partly through the report text.
// The page holds one sentence of the asked number of words and then one of two words. With 25 the
// long sentence is over the default limit and under the limit of 30 that the tests set.
std::string page(int longSentenceWords)
{
    std::string words;
    for (int i = 0; i < longSentenceWords; ++i)
        words += (i ? " oak" : "Oak");
    return "<html lang=en><head><title>Oak</title></head><body><p>" + words + ". Ask us.</p></body></html>";
}

bool hasCode(const readability::Readability& r, std::string_view code)
{
    for (const audit::Finding& f : r.findings)
        if (f.code == code)
            return true;
    return false;
}

TEST(ReadabilityCommands, EveryScanOnlyWhenTheWindowAsksAndTheReportStaysClassic)
{
    AppFixture fixture;
    fixture.load("page.htm", page(25));
    EXPECT_FALSE(fixture.app->readability()); // the command line's way: only for the report
    const std::string classic = fixture.app->outputs().report;

    fixture.app->setReadabilityEveryScan(true);
    // Taken after the switch and before the rescan, so a higher number can only come from a result
    // made in between.
    const auto before = fixture.app->readabilityGeneration();
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    EXPECT_GT(fixture.app->readabilityGeneration(), before);
    ASSERT_TRUE(fixture.app->readability());
    const readability::Readability& r = *fixture.app->readability();
    // The 25 words of the long sentence and the 2 of "Ask us."; the title's "Oak" is not counted.
    EXPECT_EQ(r.counts.words, 27u);
    EXPECT_EQ(r.passages.words.size(), 27u);
    EXPECT_TRUE(hasCode(r, "sentence-too-long"));
    EXPECT_EQ(fixture.app->outputs().report, classic);

    // A new page drops the old result even though the every-scan setting is still on.
    fixture.run([](shell::Commands& c) { c.pages.newPage(); });
    EXPECT_FALSE(fixture.app->readability());
}

TEST(ReadabilityCommands, TheRulesKeptInThePreferencesApply)
{
    AppFixture fixture;
    fixture.app->setReadabilityEveryScan(true);
    fixture.run([](shell::Commands& c) { EXPECT_FALSE(c.options.setAuditRules("sentence-words=30")); });
    fixture.load("page.htm", page(25));
    ASSERT_TRUE(fixture.app->readability());
    EXPECT_FALSE(hasCode(*fixture.app->readability(), "sentence-too-long"));
    EXPECT_EQ(fixture.app->readability()->longSentenceShare, 0);
}

TEST(ReadabilityCommands, TheReportsSectionFollowsThePreferencesRulesToo)
{
    AppFixture fixture;
    fixture.run(
        [](shell::Commands& c) { c.options.setFlag(&keyloom::base::OptionFlags::includeReadabilityInReport, true); });
    fixture.load("page.htm", page(25));
    EXPECT_NE(std::string(fixture.app->outputs().report).find("sentence-too-long"), std::string::npos);
    fixture.run([](shell::Commands& c) { EXPECT_FALSE(c.options.setAuditRules("sentence-words=30")); });
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    const std::string report = fixture.app->outputs().report;
    // The section must be there first; otherwise the missing code below would prove nothing.
    EXPECT_NE(report.find("Readability"), std::string::npos);
    EXPECT_EQ(report.find("sentence-too-long"), std::string::npos);
}

} // namespace
} // namespace keyloom::testing
