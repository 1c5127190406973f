#pragma once

// The page audit as the window runs it: on every scan, with the rules kept in
// the preferences and the focus keyphrase of the Audit tab, and its findings
// appended to the page report when "Include Audit In Report" is on.

#include "audit/PageAudit.h"
#include "base/OptionFlags.h"

#include <string>
#include <string_view>

namespace keyloom::shell {

audit::AuditResult auditShownPage(std::string_view pageBytes, const std::string& fileName,
                                  const base::OptionFlags& flags, const std::string& focusKeyphrase);

// The report with the audit's block after its last line; the report as it was
// when the option is off.
void appendAuditToReport(std::string& report, const audit::AuditResult& result, const base::OptionFlags& flags);

} // namespace keyloom::shell
