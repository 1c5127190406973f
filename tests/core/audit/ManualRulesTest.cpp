// The manual page describes every check the audit makes.

#include "audit/RuleCatalog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace keyloom::audit {
namespace {

std::string roffName(std::string_view code)
{
    std::string name = "\\fB";
    for (char c : code)
        name += c == '-' ? std::string("\\-") : std::string(1, c);
    return name + "\\fR (";
}

TEST(ManualRules, EveryCodeHasItsEntry)
{
    const std::string manual =
        keyloom::testing::readFile(std::filesystem::path(KEYLOOM_SOURCE_DIR) / "man/keyloom-cli.1.in");
    for (const auto catalog : {ruleCatalog(), readabilityRuleCatalog(), acrossPagesRuleCatalog(), httpRuleCatalog()})
        for (const RuleInfo& rule : catalog)
            EXPECT_NE(manual.find(roffName(rule.code) + std::string(severityName(rule.defaultSeverity)) + ")"),
                      std::string::npos)
                << rule.code;
    // The site's link, sitemap and robots.txt checks are told in running text, each code named.
    for (const RuleInfo& rule : siteGraphRuleCatalog()) {
        const std::string name = roffName(rule.code);
        EXPECT_NE(manual.find(name.substr(0, name.size() - 2)), std::string::npos) << rule.code;
    }
}

} // namespace
} // namespace keyloom::audit
