// The checks of a site's answers over HTTP are rules like the others: listed
// by check --list-rules, set by --rule, and carried by SARIF's driver.

#include "CliRun.h"

#include "audit/RuleCatalog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using keyloom::testing::runCli;

const std::string kSample = std::string(KEYLOOM_SOURCE_DIR) + "/examples/sample.html";

// The place of the HTTP rules is read from positions in the printed text: one site graph rule and
// the HTTP heading serve as marks.
TEST(HttpRulesCli, ListedAfterTheSiteGraphsWithTheirSeverities)
{
    const keyloom::testing::CliRun run = runCli({"check", "--list-rules"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::size_t graph = run.out.find("sitemap-invalid (error)");
    const std::size_t http = run.out.find("Over HTTP, on the crawled page:\n");
    // npos is the largest std::size_t, so with the HTTP heading missing the order check below
    // would still hold. Both marks are asserted first.
    ASSERT_NE(graph, std::string::npos);
    ASSERT_NE(http, std::string::npos);
    EXPECT_LT(graph, http);
    for (const keyloom::audit::RuleInfo& rule : keyloom::audit::httpRuleCatalog()) {
        const std::string line =
            std::string(rule.code) + " (" + std::string(keyloom::audit::severityName(rule.defaultSeverity)) + "): ";
        EXPECT_GT(run.out.find(line), http) << rule.code;
    }
    // The defaults are spelled out here, so a changed default or a third threshold on this line
    // has to be changed here too.
    EXPECT_NE(run.out.find("HTTP thresholds: slow-ms=800 page-bytes=3000000\n"), std::string::npos);
}

TEST(HttpRulesCli, RuleTakesTheirCodesAndThresholds)
{
    // Both kinds of value are tried: severities or off for rule codes, numbers for thresholds. The
    // sample is a local file, and code 0 means that the setting was accepted and the run ended
    // well.
    for (const std::string setting : {"http-client-error=warning", "mixed-content=off",
                                      "served-differs-from-file=error", "slow-ms=1500", "page-bytes=500000"}) {
        const keyloom::testing::CliRun run = runCli({"check", "--rule", setting, kSample});
        EXPECT_EQ(run.code, 0) << setting << ": " << run.err;
    }
    // A known name with a bad value says what the value should be, for every threshold.
    const struct {
        std::string setting;
        std::string message;
    } bad[] = {
        {"slow-ms=soon", "Bad value \"soon\" for slow-ms: expected a time in milliseconds"},
        {"page-bytes=big", "Bad value \"big\" for page-bytes"},
        {"redirect-temporary=loud", "Bad value \"loud\" for redirect-temporary"},
        {"img-kilobytes=many", "Bad value \"many\" for img-kilobytes"},
        {"sentence-words=x", "Bad value \"x\" for sentence-words"},
        {"passive-voice-high=fatal", "Bad value \"fatal\" for passive-voice-high"},
        {"mixed-contnet=off", "unknown rule: mixed-contnet (did you mean mixed-content?)"},
    };
    // Code 2 tells a bad setting from a finished check. The message is looked for anywhere in the
    // error text, so words around it may change; most rows give only its beginning, while the
    // misspelt name also pins the suggestion.
    for (const auto& c : bad) {
        const keyloom::testing::CliRun run = runCli({"check", "--rule", c.setting, kSample});
        EXPECT_EQ(run.code, 2) << c.setting;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.setting << ": " << run.err;
    }
}

TEST(HttpRulesCli, SarifDriverCarriesTheirRules)
{
    const keyloom::testing::CliRun run = runCli({"check", "--format", "sarif", kSample});
    ASSERT_EQ(run.code, 0) << run.err;
    // Indexing a parsed value that is not const makes a null for an absent key. If the path to the
    // rules is gone, ids stays empty and the search for the first catalog code fails. Text that is
    // not JSON throws, which also fails the test.
    const nlohmann::json rules = nlohmann::json::parse(run.out)["runs"][0]["tool"]["driver"]["rules"];
    std::vector<std::string> ids;
    for (const nlohmann::json& rule : rules)
        ids.push_back(rule["id"]);
    for (const keyloom::audit::RuleInfo& rule : keyloom::audit::httpRuleCatalog())
        EXPECT_NE(std::find(ids.begin(), ids.end(), std::string(rule.code)), ids.end()) << rule.code;
    // adjacent_find sees only equal neighbours, so the copy is sorted first: a, b, a becomes a, a,
    // b and the pair shows.
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a rule id twice";
}

} // namespace
