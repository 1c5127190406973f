#pragma once
// The rules of a crawl: the audit's, which know the checks only HTTP shows as
// well as a page's own and the site's (--rule takes them all alike).

#include "audit/AuditRules.h"
#include "audit/Finding.h"

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::crawl {

class CrawlRules {
public:
    CrawlRules() = default;
    explicit CrawlRules(audit::AuditRules rules) : m_audit(std::move(rules)) {}

    // "CODE=off|notice|warning|error" or a threshold, as the audit takes it; the problem when it is not one.
    [[nodiscard]] std::optional<std::string> apply(std::string_view setting) { return m_audit.apply(setting); }
    // Whether a name is an HTTP check's code.
    static bool isHttpCode(std::string_view code);

    const audit::AuditRules& audit() const { return m_audit; }
    // The severity a finding gets under these rules; none when its check is off.
    std::optional<audit::Severity> severityOf(const audit::Finding& finding) const;

private:
    audit::AuditRules m_audit;
};

} // namespace keyloom::crawl
