/*
 * Text is converted between UTF-8 and other encodings in both directions, with exact bytes
 * expected. Going to UTF-8, input that does not decode becomes U+FFFD; going from it, a character
 * the encoding lacks becomes a numeric reference and sets a flag. Two helpers are tested as well:
 * the search for a byte outside ASCII, and the question whether text may be encoded in parts.
 */
#include "text/Conversion.h"

#include <gtest/gtest.h>

#include <string>

using namespace keyloom::text;

namespace {

// Wraps fromUtf8 for checks that need only the bytes. The flag starts as false on each call, so an
// earlier result cannot leak into a later one, and a null pointer means the caller does not want
// it.
std::string encoded(std::string_view utf8, const Encoding& encoding, bool* hadUnencodable = nullptr)
{
    bool unencodable = false;
    std::string bytes = fromUtf8(utf8, encoding, unencodable);
    if (hadUnencodable)
        *hadUnencodable = unencodable;
    return bytes;
}

} // namespace

TEST(Conversion, EveryWindows1252ByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = toUtf8(all, Encoding::windows1252());
    EXPECT_TRUE(isValidUtf8(utf8));
    // One character for each byte: nothing was dropped or merged.
    EXPECT_EQ(countCharacters(utf8), 256u);
    bool unencodable = false;
    EXPECT_EQ(fromUtf8(utf8, Encoding::windows1252(), unencodable), all);
    EXPECT_FALSE(unencodable);
    // 0x80 is the euro sign. 0x81 and 0x9D have no character in windows-1252 and become the
    // control characters of the same number, which is what lets them come back unchanged.
    EXPECT_EQ(toUtf8("\x80\x81\x9D", Encoding::windows1252()), "\xE2\x82\xAC\xC2\x81\xC2\x9D");
}

TEST(Conversion, BytesThatDoNotDecodeBecomeReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        Encoding encoding;
        std::string utf8;
    };
    // The number of replacements matters. A sequence cut short gives one for the bytes that could
    // have begun a character, so E2 82 before x gives one; C0 AF and ED A0 80 can begin none and
    // give one for each byte. The UTF-16 inputs state their length because they hold zero bytes.
    const Case cases[] = {
        {"stray continuation",
         "a\x80"
         "b",
         Encoding::utf8(), "a" + fffd + "b"},
        {"overlong slash", "\xC0\xAF", Encoding::utf8(), fffd + fffd},
        {"encoded surrogate", "\xED\xA0\x80", Encoding::utf8(), fffd + fffd + fffd},
        {"truncated at the end", "caf\xC3", Encoding::utf8(), "caf" + fffd},
        {"truncated three-byte form", "\xE2\x82x", Encoding::utf8(), fffd + "x"},
        {"valid stays as is", "caf\xC3\xA9", Encoding::utf8(), "caf\xC3\xA9"},
        {"UTF-16LE", std::string("c\0\xE9\0", 4), Encoding::utf16Le(), "c\xC3\xA9"},
        {"UTF-16BE pair", std::string("\xD8\x3D\xDE\x00", 4), Encoding::utf16Be(), "\xF0\x9F\x98\x80"},
        {"lone surrogate", std::string("\x00\xD8x\0", 4), Encoding::utf16Le(), fffd + "x"},
        {"odd byte count", std::string("x\0y", 3), Encoding::utf16Le(), "x" + fffd},
        {"ISO-8859-5", "\xBF\xD8\xE0\xDE\xD3", *Encoding::byName("ISO-8859-5"),
         "\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3"},
        {"Shift_JIS truncated", "\x93\xfa\x96", *Encoding::byName("Shift_JIS"), "\xE6\x97\xA5" + fffd},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(c.bytes, c.encoding), c.utf8) << c.what;
}

TEST(Conversion, UnencodableCharactersBecomeReferences)
{
    bool unencodable = false;
    // The letter U+00F6 has the byte F6 in windows-1252, but U+041F has none and is written as its
    // decimal number, 1055.
    EXPECT_EQ(encoded("J\xC3\xB6rg \xD0\x9F", Encoding::windows1252(), &unencodable), "J\xF6rg &#1055;");
    EXPECT_TRUE(unencodable);
    // Here it is the other way round: U+041F is the byte BF, and U+00E9 is the one written as a
    // reference.
    EXPECT_EQ(encoded("\xD0\x9F\xC3\xA9", *Encoding::byName("ISO-8859-5"), &unencodable), "\xBF&#233;");
    EXPECT_TRUE(unencodable);
    EXPECT_EQ(encoded("\xE2\x82\xAC", Encoding::windows1252(), &unencodable), "\x80");
    // The flag was true after the call before, so this also shows that it is written when nothing
    // is wrong.
    EXPECT_FALSE(unencodable);
}

TEST(Conversion, UnicodeFormsHoldEverything)
{
    // The text starts with U+FEFF, which must survive as a character like the others and not be
    // stripped as a byte order mark.
    const std::string text = "\xEF\xBB\xBF"
                             "a\xC3\xA9\xD0\x9F\xF0\x9F\x98\x80";
    for (const Encoding& encoding : {Encoding::utf8(), Encoding::utf16Le(), Encoding::utf16Be()}) {
        bool unencodable = false;
        const std::string bytes = fromUtf8(text, encoding, unencodable);
        EXPECT_FALSE(unencodable) << encoding.name();
        EXPECT_EQ(toUtf8(bytes, encoding), text) << encoding.name();
    }
    // Exactly two bytes: no byte order mark is put in front.
    EXPECT_EQ(encoded("a", Encoding::utf16Be()), std::string("\0a", 2));
}

TEST(Conversion, NonAsciiByteIsFoundAtEveryPlaceInAnyLength)
{
    // Lengths and places across the 32-byte steps and the bytes left after them.
    for (std::size_t length = 0; length <= 100; ++length) {
        const std::string ascii(length, 'a');
        EXPECT_FALSE(hasNonAscii(ascii)) << length;
        for (std::size_t at = 0; at < length; ++at)
            for (const char high : {'\x80', '\xff'}) {
                // A fresh copy each time leaves exactly one high byte, so a hit can come from no
                // other place. The two values tried are the lowest and the highest outside ASCII.
                std::string bytes = ascii;
                bytes[at] = high;
                EXPECT_TRUE(hasNonAscii(bytes)) << length << " " << at;
                // A view that stops before the byte does not see it.
                EXPECT_FALSE(hasNonAscii(std::string_view(bytes).substr(0, at))) << length << " " << at;
            }
    }
    // 0x7f is the highest ASCII value, and 64 bytes fill two whole steps.
    EXPECT_FALSE(hasNonAscii(std::string(64, '\x7f')));
}

// Offsets into a converted page are encoded a part at a time only where the
// parts' bytes make the whole's: not where a shift state carries over.
TEST(Conversion, TellsTheEncodingsWhoseCharactersAreWrittenAlone)
{
    // Several of these use more than one byte for a character, but the bytes do not depend on what
    // came before.
    for (const char* name : {"UTF-8", "UTF-16BE", "windows-1252", "ISO-8859-5", "KOI8-R", "Shift_JIS", "EUC-JP",
                             "EUC-KR", "Big5", "GB18030"})
        EXPECT_TRUE(encodesEachCharacterAlone(*Encoding::byName(name))) << name;
    // ISO-2022-JP switches character sets with escape sequences, so the bytes of a character
    // depend on the state the text before it left.
    const Encoding shifting = *Encoding::byName("ISO-2022-JP");
    EXPECT_FALSE(encodesEachCharacterAlone(shifting));
    // what the answer guards against: a part that ends in a shift state is closed on its own
    EXPECT_NE(encoded("\u65e5", shifting) + encoded("\u672c", shifting), encoded("\u65e5\u672c", shifting));
}
