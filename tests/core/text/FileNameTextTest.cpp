#include "text/FileNameText.h"

#include <gtest/gtest.h>

namespace keyloom::text {
namespace {

TEST(FileNameText, BytesOutsideUtf8AreEscapedAndComeBack)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"caf\xC3\xA9.html", "caf\xC3\xA9.html"},              // valid UTF-8 stays
        {"caf\xE9.html", "caf\\xE9.html"},                     // a Latin-1 byte
        {"\xC3\xA9\xFF/x\x80", "\xC3\xA9\\xFF/x\\x80"},        // valid characters beside bad bytes stay
        {"\xE2\x82", "\\xE2\\x82"},                            // a cut character
        {"\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"}, // overlong form, surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},          // above U+10FFFF
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(fileNameToUtf8(name), text);
        EXPECT_EQ(fileNameBytes(fileNameToUtf8(name)), name);
    }
    EXPECT_EQ(fileNameBytes("a\\x4g\\x"), "a\\x4g\\x"); // no escape: the bytes as they stand
}

} // namespace
} // namespace keyloom::text
