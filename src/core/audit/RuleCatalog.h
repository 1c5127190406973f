#pragma once

// Every check the audit makes: its code, the severity it has unless the user
// changes it, and one line saying what it looks for.

#include "audit/Finding.h"

#include <span>
#include <string_view>

namespace keyloom::audit {

struct RuleInfo {
    std::string_view code;
    Severity defaultSeverity;
    std::string_view summary;
};

std::span<const RuleInfo> ruleCatalog();
// The page's readability checks, which the audit itself does not make.
std::span<const RuleInfo> readabilityRuleCatalog();
// A code of either catalog above.
const RuleInfo* findRule(std::string_view code);

// The checks across the pages of a run (the same title on several pages, ...),
// which no single page's audit makes.
std::span<const RuleInfo> acrossPagesRuleCatalog();
// The checks across the pages of a site, which --rule sets like the page's own.
std::span<const RuleInfo> siteRuleCatalog();
// The part of siteRuleCatalog() the site's graph checks: the links, sitemap and robots.txt.
std::span<const RuleInfo> siteGraphRuleCatalog();
const RuleInfo* findSiteRule(std::string_view code);

// The checks of a site's answers over HTTP (status, redirects, headers, timing),
// which --rule sets like the others.
std::span<const RuleInfo> httpRuleCatalog();
const RuleInfo* findHttpRule(std::string_view code);

} // namespace keyloom::audit
