/*
 * Builds a finding from a check's code, place and texts; line and column keep their defaults here,
 * since only the byte offset is known.
 */
#include "audit/FindingSink.h"

namespace keyloom::audit {

void FindingSink::add(std::string_view code, std::size_t offset, std::string message, std::string hint)
{
    const auto severity = m_rules.severityOf(code);
    if (!severity)
        return;
    Finding finding;
    finding.code = std::string(code);
    finding.severity = *severity;
    finding.message = std::move(message);
    finding.offset = offset;
    finding.hint = std::move(hint);
    m_findings.push_back(std::move(finding));
}

} // namespace keyloom::audit
