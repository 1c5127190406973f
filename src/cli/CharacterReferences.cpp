#include "CharacterReferences.h"

#include "text/Conversion.h"
#include "text/UnicodeWords.h"
#include "words/CodePage.h"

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

} // namespace

std::string fileNameToUtf8(std::string_view name)
{
    return text::isValidUtf8(name) ? std::string(name) : codePageToUtf8(name);
}

std::string codePageToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(out, words::codePointOfByte(static_cast<unsigned char>(byte)));
    return out;
}

std::string decodeCharacterReferences(std::string_view utf8) { return text::decodeCharacterReferences(utf8); }

} // namespace keyloom::cli
