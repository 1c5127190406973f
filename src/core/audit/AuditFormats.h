#pragma once

// The audit's findings written for people (text), programs (JSON) and code
// scanning in continuous integration (SARIF 2.1.0).

#include "audit/PageAudit.h"

#include <string>
#include <vector>

namespace keyloom::audit {

struct AuditedPage {
    std::string file; // as the user named it
    AuditResult result;
};

// A finding about several pages together (the same title on each...), with
// the pages it names in the order of the run.
struct GroupFinding {
    std::string code;
    Severity severity = Severity::Warning;
    std::string message;
    std::vector<std::string> files;
};

inline constexpr std::string_view auditJsonSchema = "keyloom-audit-1";

// Where a SARIF reader finds what the tool's rules mean: the manual page.
inline constexpr std::string_view toolInformationUri = "man:keyloom-cli(1)";

// One line a finding, "file:line:column: severity: message [code]", the form
// editors and terminals jump to, with its fix hint indented below it; then
// one summary line a page.
std::string auditText(const std::vector<AuditedPage>& pages);
// The same for one page.
std::string auditText(std::string_view file, const AuditResult& result);

// One page's text report, made as auditText makes it before the findings
// about the page's links were known; those are merged in afterwards by
// position, without making the report again.
class PageTextReport {
public:
    // `made` is auditText({{file, result}}).
    PageTextReport(std::string made, std::string file, const AuditResult& result);

    const std::string& file() const { return m_file; }
    // Appends the report as auditText would make it with `more` (placed) added to the page's
    // findings: in offset order, the page's own first where offsets are equal.
    void appendWith(std::string& out, const std::vector<Finding>& more) const;

private:
    struct MadeFinding {
        std::size_t offset;
        std::size_t end; // where its lines end in m_text
    };
    std::string m_text;
    std::string m_file;
    AuditSummary m_summary;
    std::vector<MadeFinding> m_findings; // in the order they were made
    std::size_t m_counts[3] = {0, 0, 0}; // errors, warnings, notices
};
// The findings across pages, each line "across pages: severity: message [code]"
// with the pages it names indented below it.
std::string groupFindingsText(const std::vector<GroupFinding>& findings);

// {"schema": "keyloom-audit-1", "pages": [{"file", "counts", "summary", "findings": [...]}]}
// With `across`, the findings across pages follow as "siteFindings": [{"code",
// "severity", "message", "pages"}].
std::string auditJson(const std::vector<AuditedPage>& pages, const std::vector<GroupFinding>* across = nullptr);
// {"siteFindings": [...]} on one line, as auditJson holds them, with a line end.
std::string groupFindingsJsonLine(const std::vector<GroupFinding>& findings);
// The page's findings as one line of JSON: [{"code", "severity", ...}, ...].
std::string findingsJsonLine(const AuditResult& result);

// Appends `text` as a JSON string escaped as the JSON library writes it (a
// byte that is not UTF-8 becomes U+FFFD): ASCII text is escaped here, any
// other text is written by the library.
void appendJsonText(std::string& out, std::string_view text);

// One run of the tool with every rule, one result a finding; a finding across
// pages is one result located in each of its pages.
std::string auditSarif(const std::vector<AuditedPage>& pages, std::string_view toolVersion,
                       const std::vector<GroupFinding>& across = {});

// The findings' block the page report can end with.
std::string auditReportBlock(const AuditResult& result, std::string_view lineEnd);

} // namespace keyloom::audit
