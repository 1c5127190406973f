#pragma once

#include "audit/PageAudit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace keyloom::shell {

// The audit of the shown page as the Audit tab shows it: its findings, the
// focus keyphrase it looks for, and whether the last scan left it for later.
class ShownAudit {
public:
    const audit::AuditResult& result() const { return m_result; }
    // Increases whenever the result is replaced.
    std::uint64_t generation() const { return m_generation; }
    const std::string& focusKeyphrase() const { return m_focusKeyphrase; }
    void setFocusKeyphrase(std::string phrase) { m_focusKeyphrase = std::move(phrase); }
    bool pending() const { return m_pending; }
    // The last audit asked for was cancelled: the page's findings are not known.
    bool cancelled() const { return m_cancelled; }
    void noteCancelled() { m_cancelled = true; }

    // The window audits at every scan for its Audit tab; the command line only
    // when the report asks for the audit.
    bool everyScan() const { return m_everyScan; }
    void setEveryScan(bool every) { m_everyScan = every; }

    // What the checks across the page's site found on it (the Open Folder
    // table's): part of every result from here on, in offset order.
    void setSiteFindings(std::vector<audit::Finding> findings) { m_siteFindings = std::move(findings); }
    const std::vector<audit::Finding>& siteFindings() const { return m_siteFindings; }

    void replace(audit::AuditResult result)
    {
        m_result = std::move(result);
        if (!m_siteFindings.empty())
            audit::mergeFindings(m_result.findings, m_siteFindings);
        ++m_generation;
    }
    // A scan's audit, or none. When the report does not hold the audit, the
    // page's audit waits for the Audit tab if every scan is to be audited.
    void takeScanAudit(std::optional<audit::AuditResult> result, bool reportHoldsAudit)
    {
        replace(result ? std::move(*result) : audit::AuditResult{});
        m_pending = m_everyScan && !reportHoldsAudit;
        m_cancelled = false;
    }
    // The audit the page was given when asked for: nothing waits any more.
    void takeAskedAudit(audit::AuditResult result)
    {
        replace(std::move(result));
        m_pending = false;
        m_cancelled = false;
    }
    // True when the audit was waiting; it waits no more (a cancelled audit is
    // not started again by itself).
    bool takePending() { return std::exchange(m_pending, false); }

private:
    audit::AuditResult m_result;
    std::vector<audit::Finding> m_siteFindings;
    std::uint64_t m_generation = 0;
    std::string m_focusKeyphrase;
    bool m_everyScan = true;
    bool m_pending = false;
    bool m_cancelled = false;
};

} // namespace keyloom::shell
