#include "audit/PageAudit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace keyloom::audit {
namespace {

// The offset of the charset-invalid finding, or -1.
long charsetInvalidAt(std::string_view page)
{
    const AuditResult result = auditPageBytes({page, std::nullopt, "p.html", "", 0}, AuditRules());
    const auto found = std::find_if(result.findings.begin(), result.findings.end(),
                                    [](const Finding& f) { return f.code == "charset-invalid"; });
    return found == result.findings.end() ? -1 : static_cast<long>(found->offset);
}

TEST(CharsetFit, BytesThatAreNotValidInTheDeclaredCharsetAreFound)
{
    const std::string head = "<html><head><meta charset=\"utf-8\"><title>T</title></head><body>";
    EXPECT_EQ(charsetInvalidAt(head + "caf\xC3\xA9</body></html>"), -1);
    EXPECT_EQ(charsetInvalidAt(head + "caf\xE9</body></html>"), static_cast<long>(head.size() + 3));
    EXPECT_EQ(charsetInvalidAt(head + "\xC3\xA9\xE2\x82</body></html>"), static_cast<long>(head.size() + 2));
    // 0xFF is no character of ISO-8859-7; 0xE9 is one
    const std::string latin = "<html><head><meta charset=\"iso-8859-7\"><title>T</title></head><body>";
    EXPECT_EQ(charsetInvalidAt(latin + "caf\xE9</body></html>"), -1);
    EXPECT_EQ(charsetInvalidAt(latin + "caf\xE9 \xFF</body></html>"), static_cast<long>(latin.size() + 5));
    // No declaration, or a name no encoding has: nothing to compare with
    EXPECT_EQ(charsetInvalidAt("<html><body>caf\xE9</body></html>"), -1);
    EXPECT_EQ(charsetInvalidAt("<html><head><meta charset=\"x-none\"></head><body>\xE9</body></html>"), -1);
}

} // namespace
} // namespace keyloom::audit
