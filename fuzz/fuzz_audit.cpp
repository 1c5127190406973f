// The page audit on arbitrary bytes, in their detected encoding: no crash, and
// every finding's offset inside the page.

#include "audit/AuditFormats.h"
#include "audit/PageAudit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const keyloom::audit::AuditResult result = keyloom::audit::auditPageBytes(
        {page, std::nullopt, "page.html", "oak chairs", 0}, keyloom::audit::AuditRules());
    for (const keyloom::audit::Finding& finding : result.findings)
        if ((size > 0 && finding.offset >= size) || (size == 0 && finding.offset != 0) || finding.line == 0)
            std::abort();
    (void)keyloom::audit::auditSarif({{"page.html", result}}, "fuzz");
    return 0;
}
