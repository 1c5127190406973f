/*
 * Applies --rule settings to a set of audit rules and explains the first one refused.
 * AuditRules::apply alone decides whether a setting is accepted; the list of names built here
 * serves to word the message, telling an unknown name from a known name with a bad setting, and to
 * find the nearest name to suggest.
 */
#include "RuleSettings.h"

#include "NearestName.h"

#include "audit/RuleCatalog.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace keyloom::cli {

namespace {

// Kept by hand, unlike the codes taken from the catalogs: a threshold missing here would be
// reported as an unknown rule when its setting is refused.
constexpr std::string_view kThresholdNames[] = {"title-length",      "title-width",      "description-length",
                                                "description-width", "alt-length",       "text-words",
                                                "focus-density",     "img-kilobytes",    "img-pixels",
                                                "sentence-words",    "paragraph-words",  "long-sentence-share",
                                                "passive-share",     "transition-share", "same-start",
                                                "subheading-words",  "slow-ms",          "page-bytes"};

bool ruleNamed(const std::string& name)
{
    const std::vector<std::string> names = ruleNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::vector<std::string> ruleNames()
{
    std::vector<std::string> names(std::begin(kThresholdNames), std::end(kThresholdNames));
    for (const audit::RuleInfo& rule : audit::ruleCatalog())
        names.emplace_back(rule.code);
    for (const audit::RuleInfo& rule : audit::readabilityRuleCatalog())
        names.emplace_back(rule.code);
    for (const audit::RuleInfo& rule : audit::siteGraphRuleCatalog())
        names.emplace_back(rule.code);
    for (const audit::RuleInfo& rule : audit::httpRuleCatalog())
        names.emplace_back(rule.code);
    return names;
}

// Stops at the first refused setting; those before it stay applied to `rules`.
bool applyRuleSettings(audit::AuditRules& rules, const std::vector<std::string>& settings, std::ostream& err)
{
    for (const std::string& setting : settings) {
        const auto problem = rules.apply(setting);
        if (!problem)
            continue;
        // "title-length=abc" gives "title-length"; without an equals sign find returns npos and
        // the whole setting is taken as the name.
        const std::string name = setting.substr(0, setting.find('='));
        if (!ruleNamed(name))
            err << "keyloom-cli: --rule: unknown rule: " << name << suggestion(name, ruleNames())
                << "; 'keyloom-cli check --list-rules' lists them\n";
        else
            err << "keyloom-cli: --rule: " << *problem << '\n';
        return false;
    }
    return true;
}

} // namespace keyloom::cli
