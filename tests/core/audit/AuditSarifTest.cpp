// The SARIF log names the tool as SARIF readers expect and places the findings
// across pages in each page's element.

#include "audit/AuditFormats.h"
#include "audit/RuleCatalog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace keyloom::audit {
namespace {

TEST(AuditSarif, ToolHasANumericVersionAndAnInformationAddress)
{
    // The leading V of the program's version is dropped, as the version written must begin with a
    // digit.
    const nlohmann::json log = nlohmann::json::parse(auditSarif({}, "V1.62", {}));
    const nlohmann::json& driver = log["runs"][0]["tool"]["driver"];
    EXPECT_EQ(driver["version"], "1.62");
    EXPECT_EQ(driver["informationUri"], std::string(toolInformationUri));
    // The log lists the rules of all three catalogues even when there are no findings, so a rule's
    // place does not depend on the results.
    EXPECT_EQ(driver["rules"].size(), ruleCatalog().size() + siteGraphRuleCatalog().size() + httpRuleCatalog().size());
}

TEST(AuditSarif, FindingsOfTheSiteGraphHaveTheirRule)
{
    AuditedPage page{"a.html", {}};
    page.result.findings.push_back({"link-broken", Severity::Error, "x", 10, 2, 3, "h"});
    page.result.findings.push_back({"robots-noindex-blocked", Severity::Warning, "y", 20, 4, 1, "h"});
    const std::vector<GroupFinding> across = {{"site-missing-title", Severity::Warning, "1 page", {"a.html"}}};
    // run is a copy: the parsed log is a temporary that ends with this statement, and a reference
    // into it would dangle.
    const nlohmann::json run = nlohmann::json::parse(auditSarif({page}, "V1.62", across))["runs"][0];
    const nlohmann::json& rules = run["tool"]["driver"]["rules"];
    ASSERT_EQ(run["results"].size(), 3u);
    for (const nlohmann::json& result : run["results"]) {
        // Checked before use, because reading a missing key of a const JSON object is undefined
        // behaviour.
        ASSERT_TRUE(result.contains("ruleIndex")) << result;
        EXPECT_EQ(rules[result["ruleIndex"].get<std::size_t>()]["id"], result["ruleId"]);
    }
    // The level is read from the rule's default configuration, not from the result itself.
    EXPECT_EQ(rules[run["results"][0]["ruleIndex"].get<std::size_t>()]["defaultConfiguration"]["level"], "error");
}

TEST(AuditSarif, FindingsAcrossPagesHaveTheirRuleAndALogicalLocation)
{
    const std::vector<GroupFinding> across = {
        {"site-duplicate-title", Severity::Warning, "2 pages have the title \"Oak\"", {"a.html", "b c.html"}},
        {"site-missing-description", Severity::Warning, "1 page has no description", {"a.html"}},
    };
    const nlohmann::json run = nlohmann::json::parse(auditSarif({}, "V1.62", across))["runs"][0];
    const nlohmann::json& rules = run["tool"]["driver"]["rules"];
    // Each group gives one result however many pages it names: three page names here, but two
    // results.
    ASSERT_EQ(run["results"].size(), 2u);
    const nlohmann::json& duplicate = run["results"][0];
    const nlohmann::json& rule = rules[duplicate["ruleIndex"].get<std::size_t>()];
    EXPECT_EQ(rule["id"], "site-duplicate-title");
    EXPECT_EQ(rule["shortDescription"]["text"], "Several pages have the same title.");
    // The pages of a group become locations of its one result, in the order given; the space in
    // the second name must be percent-encoded to make a valid URI.
    ASSERT_EQ(duplicate["locations"].size(), 2u);
    const nlohmann::json& second = duplicate["locations"][1];
    EXPECT_EQ(second["physicalLocation"]["artifactLocation"]["uri"], "b%20c.html");
    // A group finding carries no offset, so the place within the page is named by element, which
    // differs by rule: the title here, the description META below.
    EXPECT_EQ(second["logicalLocations"][0]["fullyQualifiedName"], "html/head/title");
    EXPECT_EQ(run["results"][1]["locations"][0]["logicalLocations"][0]["fullyQualifiedName"],
              "html/head/meta[@name='description']");
}

} // namespace
} // namespace keyloom::audit
