#include "shell/PageAuditor.h"

#include "audit/AuditFormats.h"
#include "audit/AuditRules.h"
#include "base/ByteText.h"
#include "keywords/PageReport.h"

#include <chrono>

namespace keyloom::shell {

audit::AuditResult auditShownPage(std::string_view pageBytes, const std::string& fileName,
                                  const base::OptionFlags& flags, const std::string& focusKeyphrase)
{
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return audit::auditPageBytes({pageBytes, std::nullopt, fileName, focusKeyphrase, now},
                                 audit::parseRuleSettings(flags.auditRules));
}

void appendAuditToReport(std::string& report, const audit::AuditResult& result, const base::OptionFlags& flags)
{
    if (flags.includeAuditInReport != 1)
        return;
    keywords::PageReport block;
    block.addLine("");
    block.addLine("");
    block.addSectionBreak("Page Audit");
    block.addLine("");
    report += block.text();
    report += audit::auditReportBlock(result, base::kCrLf);
}

} // namespace keyloom::shell
