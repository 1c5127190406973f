#include "text/TypedText.h"

#include "text/Conversion.h"

#include <gtest/gtest.h>

namespace keyloom::text {
namespace {

// The same typed text gives the same bytes whether it comes as UTF-8 (the
// command line) or as UTF-16 units (the window's boxes).
TEST(TypedTextWriter, WhatTheEncodingCannotHoldBecomesANumericReference)
{
    struct Case {
        const char* what;
        Encoding encoding;
        std::u16string units;
        std::string bytes;
        bool unencodable;
    };
    const Case cases[] = {
        {"Windows-1252 holds e acute and the euro", Encoding::windows1252(), u"caf\u00E9 \u20AC", "caf\xE9 \x80",
         false},
        {"the five unassigned bytes' controls", Encoding::windows1252(), u"\u0081\u008D\u008F\u0090\u009D",
         "\x81\x8D\x8F\x90\x9D", false},
        {"Cyrillic in Windows-1252", Encoding::windows1252(), u"\u0416a", "&#1046;a", true},
        {"U+0080 has no byte of its own", Encoding::windows1252(), u"\u0080", "&#128;", true},
        {"a character outside the basic plane is one reference", Encoding::windows1252(), u"\U0001F600", "&#128512;",
         true},
        {"Cyrillic in ISO-8859-2", *Encoding::byName("ISO-8859-2"), u"\u0141\u0416", "\xA3&#1046;", true},
        {"UTF-8 holds everything", Encoding::utf8(), u"\u0416\U0001F600", "\xD0\x96\xF0\x9F\x98\x80", false},
    };
    for (const Case& c : cases) {
        TypedTextWriter fromUnits(c.encoding);
        EXPECT_EQ(fromUnits.fromUtf16(c.units), c.bytes) << c.what;
        EXPECT_EQ(fromUnits.metUnencodable(), c.unencodable) << c.what;

        std::string utf8;
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            char32_t code = c.units[i];
            if (code >= 0xD800 && code < 0xDC00)
                code = 0x10000 + ((code - 0xD800) << 10) + (c.units[++i] - 0xDC00);
            appendUtf8(utf8, code);
        }
        TypedTextWriter fromUtf8(c.encoding);
        EXPECT_EQ(fromUtf8.fromUtf8(utf8), c.bytes) << c.what;
        EXPECT_EQ(fromUtf8.metUnencodable(), c.unencodable) << c.what;
    }
}

TEST(TypedTextWriter, LoneSurrogatesAndEditorLineBreaks)
{
    TypedTextWriter windows(Encoding::windows1252());
    EXPECT_EQ(windows.fromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "&#65533;x");
    const std::u16string lines = u"a\nb\u2029c\u2028d";
    for (const Encoding& encoding : {Encoding::windows1252(), Encoding::utf8()}) {
        TypedTextWriter writer(encoding);
        EXPECT_EQ(writer.fromUtf16(lines, "\r\n"), "a\r\nb\r\nc\r\nd") << encoding.name();
        EXPECT_EQ(writer.fromUtf16(lines, "\r"), "a\rb\rc\rd") << encoding.name();
    }
    TypedTextWriter utf16(Encoding::utf16Le());
    EXPECT_EQ(utf16.fromUtf16(u"a\u2029b", "\r\n"), std::string("a\0\r\0\n\0b\0", 8));
}

} // namespace
} // namespace keyloom::text
