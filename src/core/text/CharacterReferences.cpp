#include "text/CharacterReferences.h"

#include "text/Conversion.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace keyloom::text {

namespace {

struct NamedReference {
    std::string_view name; // without the semicolon
    std::string_view utf8; // one or two characters
    bool validWithoutSemicolon;
};

constexpr NamedReference kNamedReferences[] = {
#include "text/NamedCharacterReferences.inc"
};

constexpr std::size_t kLongestReferenceName = 31; // "CounterClockwiseContourIntegral"

const NamedReference* findReference(std::string_view name)
{
    const auto* end = std::end(kNamedReferences);
    const auto* found = std::lower_bound(std::begin(kNamedReferences), end, name,
                                         [](const NamedReference& r, std::string_view n) { return r.name < n; });
    return found != end && found->name == name ? found : nullptr;
}

bool isAsciiAlphanumeric(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The character of "&#233;" or "&#xE9;" (`digits` after the '#'); 0 when they
// are no number. Out-of-range values, surrogates and NUL give U+FFFD.
char32_t numericReference(std::string_view digits)
{
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    if (hex)
        digits.remove_prefix(1);
    if (digits.empty())
        return 0;
    char32_t c = 0;
    bool tooLarge = false;
    for (char d : digits) {
        const int value = (d >= '0' && d <= '9')                          ? d - '0'
                          : hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f' ? (d | 0x20) - 'a' + 10
                                                                          : -1;
        if (value < 0)
            return 0;
        tooLarge = tooLarge || c > 0x10FFFF;
        if (!tooLarge)
            c = c * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    if (tooLarge || c > 0x10FFFF || c == 0 || (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    // Pages written in windows-1252 name its characters by their bytes: &#150; is an en dash.
    if (c >= 0x80 && c <= 0x9F)
        return windows1252::codePointOfByte(static_cast<unsigned char>(c));
    return c;
}

// Decodes the reference whose name starts at `from` (just after the '&');
// returns where the text goes on, or `from` when nothing is decoded there.
std::size_t decodeOneReference(std::string_view utf8, std::size_t from, std::string& out)
{
    std::size_t end = from;
    while (end < utf8.size() && end - from <= kLongestReferenceName &&
           (isAsciiAlphanumeric(utf8[end]) || utf8[end] == '#'))
        ++end;
    const std::string_view name = utf8.substr(from, end - from);
    const bool terminated = end < utf8.size() && utf8[end] == ';';
    if (name.empty())
        return from;
    if (name[0] == '#') {
        if (!terminated)
            return from;
        const char32_t c = numericReference(name.substr(1));
        if (c == 0)
            return from;
        appendUtf8(out, static_cast<char32_t>(c));
        return end + 1;
    }
    if (terminated)
        if (const NamedReference* found = findReference(name)) {
            out.append(found->utf8);
            return end + 1;
        }
    // The old names without a semicolon ("&copy 2026"), the longest that
    // fits; not where a letter, digit or '=' follows, as in "?a=1&copy=2".
    for (std::size_t length = std::min(name.size(), std::size_t{6}); length >= 2; --length) {
        const NamedReference* found = findReference(name.substr(0, length));
        if (found == nullptr || !found->validWithoutSemicolon)
            continue;
        const std::size_t after = from + length;
        if (after < utf8.size() && (isAsciiAlphanumeric(utf8[after]) || utf8[after] == '='))
            return from;
        out.append(found->utf8);
        return after;
    }
    return from;
}

} // namespace

std::string decodeCharacterReferences(std::string_view utf8)
{
    std::size_t amp = utf8.find('&');
    if (amp == std::string_view::npos)
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (amp != std::string_view::npos) {
        out.append(utf8.substr(i, amp - i));
        i = decodeOneReference(utf8, amp + 1, out);
        if (i == amp + 1)
            out += '&';
        amp = utf8.find('&', i);
    }
    out.append(utf8.substr(i));
    return out;
}

} // namespace keyloom::text
