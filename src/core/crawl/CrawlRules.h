#pragma once
// The rules of a crawl: the audit's (--rule for a page's own checks) and the
// severities of the checks only HTTP shows, which the audit does not know.

#include "audit/AuditRules.h"
#include "audit/Finding.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::crawl {

class CrawlRules {
public:
    CrawlRules() = default;
    explicit CrawlRules(audit::AuditRules rules) : m_audit(std::move(rules)) {}

    // "CODE=off|notice|warning|error" for an HTTP check, else as the audit takes it;
    // the problem when it is not one.
    [[nodiscard]] std::optional<std::string> apply(std::string_view setting);
    // Whether a name is an HTTP check's code.
    static bool isHttpCode(std::string_view code);

    const audit::AuditRules& audit() const { return m_audit; }
    // The severity a finding gets under these rules; none when its check is off.
    std::optional<audit::Severity> severityOf(const audit::Finding& finding) const;

private:
    audit::AuditRules m_audit;
    std::map<std::string, std::optional<audit::Severity>, std::less<>> m_http;
};

} // namespace keyloom::crawl
