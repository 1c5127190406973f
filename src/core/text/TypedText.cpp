/*
 * Turns typed text into the bytes of a page's encoding. UTF-16 input for windows-1252 goes
 * straight through a table with one entry per code unit; for another encoding it is first
 * rewritten as UTF-8, with line breaks already replaced, and then takes the same path as UTF-8
 * input. A writer keeps its unencodable flag across calls, so one writer can serve several texts.
 */
#include "text/TypedText.h"

#include "text/Conversion.h"
#include "text/Windows1252.h"

#include <unicode/utf16.h>

#include <array>
#include <cstdint>

namespace keyloom::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

// CR is not among these, so it passes through as an ordinary character.
bool isEditorLineBreak(char32_t c) { return c == U'\n' || c == kLineSeparator || c == kParagraphSeparator; }

// Every UTF-16 unit to its Windows-1252 byte, or -1: a single load per unit
// for the multi-megabyte text of the page editor.
struct Windows1252Bytes {
    // Sixteen bits wide because the values run from -1 to 255.
    std::array<std::int16_t, 65536> ofUnit{};

    Windows1252Bytes()
    {
        ofUnit.fill(-1);
        for (int byte = 0; byte < 256; ++byte)
            ofUnit[windows1252::codePointOfByte(static_cast<unsigned char>(byte))] = static_cast<std::int16_t>(byte);
    }
};

const Windows1252Bytes& windows1252Bytes()
{
    static const Windows1252Bytes table;
    return table;
}

void appendReference(std::string& out, char32_t c)
{
    out += "&#";
    out += std::to_string(static_cast<std::uint32_t>(c));
    out += ';';
}

// Calls `each` with every code point of the units; a lone surrogate gives U+FFFD.
template <typename Each> void forEachCodePoint(std::u16string_view units, Each each)
{
    const auto length = static_cast<std::int32_t>(units.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        // Moves i by one unit, or by two for a surrogate pair; an unpaired surrogate comes back as
        // itself and is replaced below.
        U16_NEXT(units.data(), i, length, c);
        each(U_IS_SURROGATE(c) ? kReplacement : static_cast<char32_t>(c));
    }
}

} // namespace

std::string TypedTextWriter::fromUtf8(std::string_view utf8)
{
    return text::fromUtf8(utf8, m_encoding, m_metUnencodable);
}

std::string TypedTextWriter::fromUtf16(std::u16string_view units, std::optional<std::string_view> lineBreak)
{
    if (m_encoding.kind() == Encoding::Kind::Windows1252)
        return windows1252FromUtf16(units, lineBreak);
    std::string utf8;
    utf8.reserve(units.size() + units.size() / 4);
    forEachCodePoint(units, [&](char32_t c) {
        if (lineBreak && isEditorLineBreak(c))
            utf8 += *lineBreak;
        else
            appendUtf8(utf8, c);
    });
    return fromUtf8(utf8);
}

std::string TypedTextWriter::windows1252FromUtf16(std::u16string_view units, std::optional<std::string_view> lineBreak)
{
    const Windows1252Bytes& table = windows1252Bytes();
    std::string bytes;
    bytes.reserve(units.size());
    const std::size_t size = units.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        // Tested before the table, which has a byte for LF and would copy it unchanged.
        if (lineBreak && isEditorLineBreak(unit)) {
            bytes += *lineBreak;
            continue;
        }
        if (const std::int16_t byte = table.ofUnit[unit]; byte >= 0) {
            bytes += static_cast<char>(byte);
            continue;
        }
        char32_t c = kReplacement;
        if (U16_IS_LEAD(unit) && i + 1 < size && U16_IS_TRAIL(units[i + 1])) {
            // D83D DE00 joins to U+1F600 and is written "&#128512;"; the extra step keeps the
            // trail unit from being read again.
            c = U16_GET_SUPPLEMENTARY(unit, units[i + 1]);
            ++i;
        } else if (!U_IS_SURROGATE(unit)) {
            c = unit;
        }
        appendReference(bytes, c);
        m_metUnencodable = true;
    }
    return bytes;
}

} // namespace keyloom::text
