// Each fixture page of tests/data/audit changes the clean page in one place and
// must give exactly the finding its file name says; the clean page gives none.

#include "audit/PageAudit.h"
#include "audit/RuleCatalog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace keyloom::audit {
namespace {

// Every expected finding depends on the contents of this folder, and a fixture is found by its
// rule's code plus ".html", so renaming either side breaks the pairing.
const std::filesystem::path fixtureFolder = std::filesystem::path(KEYLOOM_SOURCE_DIR) / "tests/data/audit";
// 2026-01-01 00:00:00 UTC in Unix seconds. Each fixture is audited with this fixed value, so the
// expected findings do not shift with the day of the run.
constexpr std::int64_t firstOfJanuary2026 = 1767225600;

// Keeps the page text beside its result so that a finding's offset can be checked against the
// page's size.
struct FixtureRun {
    std::string page;
    AuditResult result;
};

// The "<!-- focus: PHRASE; file: NAME -->" first line, when the fixture has one.
FixtureRun auditFixture(const std::filesystem::path& path)
{
    FixtureRun run{keyloom::testing::readFile(path), {}};
    std::string focus;
    std::string fileName = path.string(); // the page's folder holds the images it names
    const std::string marker = "<!-- focus: ";
    if (run.page.starts_with(marker)) {
        const std::size_t semicolon = run.page.find("; file: ");
        const std::size_t end = run.page.find(" -->");
        focus = run.page.substr(marker.size(), semicolon - marker.size());
        fileName = run.page.substr(semicolon + 8, end - semicolon - 8);
    }
    run.result = auditPage({run.page, fileName, focus, firstOfJanuary2026, {}}, AuditRules());
    return run;
}

std::string describe(const AuditResult& result)
{
    std::string text;
    for (const Finding& f : result.findings)
        text += "\n  " + f.code + " at " + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + f.message;
    return text;
}

TEST(AuditFixtures, CleanPageGivesNoFinding)
{
    const FixtureRun run = auditFixture(fixtureFolder / "clean.html");
    EXPECT_TRUE(run.result.findings.empty()) << describe(run.result);
    EXPECT_GE(run.result.summary.words, 300u);
    EXPECT_EQ(run.result.summary.internalLinks, 1u); // "/prices"; "#top" is no page of its own
    EXPECT_EQ(run.result.summary.externalLinks, 1u);
    EXPECT_EQ(run.result.summary.nofollowLinks, 0u);
}

TEST(AuditFixtures, EachFixtureGivesExactlyItsFinding)
{
    for (const RuleInfo& rule : ruleCatalog()) {
        const std::filesystem::path path = fixtureFolder / (std::string(rule.code) + ".html");
        // A rule added to the catalog needs its own fixture: a missing one ends the whole test
        // here, while a wrong count below only moves on to the next rule.
        ASSERT_TRUE(std::filesystem::exists(path)) << "no fixture for " << rule.code;
        const FixtureRun run = auditFixture(path);
        EXPECT_EQ(run.result.findings.size(), 1u) << rule.code << describe(run.result);
        // front() needs a finding to exist, and with several the first might not be the one meant.
        if (run.result.findings.size() != 1)
            continue;
        const Finding& finding = run.result.findings.front();
        EXPECT_EQ(finding.code, rule.code);
        EXPECT_EQ(finding.severity, rule.defaultSeverity) << rule.code;
        EXPECT_LT(finding.offset, run.page.size()) << rule.code;
        EXPECT_FALSE(finding.hint.empty()) << rule.code;
    }
}

} // namespace
} // namespace keyloom::audit
