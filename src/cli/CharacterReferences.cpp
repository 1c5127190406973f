#include "CharacterReferences.h"

#include "words/CodePage.h"

#include <charconv>
#include <map>

namespace keyloom::cli {

namespace {

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The named references titles commonly hold.
const std::map<std::string_view, char32_t>& namedReferences()
{
    static const std::map<std::string_view, char32_t> names = {
        {"amp", U'&'},    {"lt", U'<'},     {"gt", U'>'},      {"quot", U'"'},    {"apos", U'\''},   {"nbsp", 0xA0},
        {"copy", 0xA9},   {"reg", 0xAE},    {"trade", 0x2122}, {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026},
        {"laquo", 0xAB},  {"raquo", 0xBB},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
        {"middot", 0xB7}, {"bull", 0x2022}, {"euro", 0x20AC},  {"pound", 0xA3},   {"yen", 0xA5},     {"sect", 0xA7},
        {"deg", 0xB0},    {"times", 0xD7},  {"eacute", 0xE9},  {"egrave", 0xE8},  {"aacute", 0xE1},  {"agrave", 0xE0},
        {"ouml", 0xF6},   {"uuml", 0xFC},   {"auml", 0xE4},    {"szlig", 0xDF},   {"ccedil", 0xE7},
    };
    return names;
}

bool validCodePoint(std::uint32_t c) { return c > 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// The character of the reference that starts at `text[0]` == '&', and its length.
bool readReference(std::string_view text, char32_t& character, std::size_t& length)
{
    const std::size_t end = text.find(';');
    if (end == std::string_view::npos || end < 2 || end > 32)
        return false;
    const std::string_view body = text.substr(1, end - 1);
    length = end + 1;
    if (body.front() == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [stop, problem] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (digits.empty() || problem != std::errc() || stop != digits.data() + digits.size() || !validCodePoint(value))
            return false;
        character = value;
        return true;
    }
    const auto found = namedReferences().find(body);
    if (found == namedReferences().end())
        return false;
    character = found->second;
    return true;
}

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || !validCodePoint(c))
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string fileNameToUtf8(std::string_view name)
{
    return isValidUtf8(name) ? std::string(name) : codePageToUtf8(name);
}

std::string codePageToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(out, words::codePointOfByte(static_cast<unsigned char>(byte)));
    return out;
}

std::string decodeCharacterReferences(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        char32_t character = 0;
        std::size_t length = 0;
        if (utf8[i] == '&' && readReference(utf8.substr(i), character, length)) {
            appendUtf8(out, character);
            i += length - 1;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

} // namespace keyloom::cli
