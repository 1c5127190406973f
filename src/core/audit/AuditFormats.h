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

inline constexpr std::string_view auditJsonSchema = "keyloom-audit-1";

// One line a finding, "file:line:column: severity: message [code]", the form
// editors and terminals jump to, with its fix hint indented below it; then
// one summary line a page.
std::string auditText(const std::vector<AuditedPage>& pages);

// {"schema": "keyloom-audit-1", "pages": [{"file", "counts", "summary", "findings": [...]}]}
std::string auditJson(const std::vector<AuditedPage>& pages);

// One run of the tool with every rule, one result a finding.
std::string auditSarif(const std::vector<AuditedPage>& pages, std::string_view toolVersion);

// The findings' block the page report can end with.
std::string auditReportBlock(const AuditResult& result, std::string_view lineEnd);

} // namespace keyloom::audit
