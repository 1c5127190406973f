#include "crawl/CrawlRules.h"

#include "crawl/HttpChecks.h"

#include "audit/RuleCatalog.h"

#include <algorithm>
#include <span>

namespace keyloom::crawl {

namespace {

bool inCatalog(std::span<const audit::RuleInfo> catalog, std::string_view code)
{
    return std::any_of(catalog.begin(), catalog.end(), [&](const audit::RuleInfo& rule) { return rule.code == code; });
}

// The codes the audit's own rules take (a page's checks, and those across a site's links).
bool auditKnows(std::string_view code)
{
    return inCatalog(audit::ruleCatalog(), code) || inCatalog(audit::siteGraphRuleCatalog(), code);
}

} // namespace

bool CrawlRules::isHttpCode(std::string_view code) { return inCatalog(crawlRuleCatalog(), code); }

std::optional<std::string> CrawlRules::apply(std::string_view setting)
{
    const std::size_t equals = setting.find('=');
    const std::string_view name = setting.substr(0, equals);
    if (equals == std::string_view::npos || !isHttpCode(name) || auditKnows(name))
        return m_audit.apply(setting); // the audit's own, and the codes it shares (link-broken, asset-missing)
    const std::string_view value = setting.substr(equals + 1);
    if (value == "off") {
        m_http[std::string(name)] = std::nullopt;
        return std::nullopt;
    }
    const std::optional<audit::Severity> severity = audit::severityFromName(value);
    if (!severity)
        return "Bad value \"" + std::string(value) + "\" for " + std::string(name) +
               ": expected off, notice, warning or error.";
    m_http[std::string(name)] = *severity;
    return std::nullopt;
}

std::optional<audit::Severity> CrawlRules::severityOf(const audit::Finding& finding) const
{
    if (const auto changed = m_http.find(finding.code); changed != m_http.end())
        return changed->second;
    // The codes the audit knows (link-broken, asset-missing among them) follow its rules.
    if (auditKnows(finding.code))
        return m_audit.severityOf(finding.code);
    return finding.severity;
}

} // namespace keyloom::crawl
