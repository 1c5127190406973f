#include "crawl/CrawlRules.h"

#include "crawl/HttpChecks.h"

#include "audit/RuleCatalog.h"

#include <algorithm>
#include <span>

namespace keyloom::crawl {

bool CrawlRules::isHttpCode(std::string_view code)
{
    const std::span<const audit::RuleInfo> catalog = crawlRuleCatalog();
    return std::any_of(catalog.begin(), catalog.end(), [&](const audit::RuleInfo& rule) { return rule.code == code; });
}

std::optional<audit::Severity> CrawlRules::severityOf(const audit::Finding& finding) const
{
    if (audit::findRule(finding.code) || audit::findSiteRule(finding.code) || audit::findHttpRule(finding.code))
        return m_audit.severityOf(finding.code);
    return finding.severity; // a code no catalog lists keeps the severity it was made with
}

} // namespace keyloom::crawl
