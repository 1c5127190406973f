/*
 * Names a page's encoding and turns its bytes into UTF-8. Detection and validation both rest on
 * sequenceLength, which measures one character at a time and returns 0 at a fault. pageTextToUtf8
 * takes an encoding name but still checks the bytes, since a byte-order mark alone does not make
 * the rest of a page valid.
 */
#include "site/PageText.h"

#include "site/PageSummary.h"
#include "words/CodePage.h"

namespace keyloom::site {

namespace {

// Writes at most three bytes, so c must not be above U+FFFF. U+20AC, for example, becomes E2 82
// AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not valid
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t sequenceLength(std::string_view bytes, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The range allowed for the second byte, which four lead bytes narrow. After E0 it starts at
    // A0, as E0 9F BF would be an overlong U+07FF; after ED it ends at 9F, as ED A0 80 would be
    // the surrogate U+D800.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Has to come before the second byte is read. A sequence cut off by the end of the text is not
    // valid.
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string pageEncoding(std::string_view page)
{
    if (page.substr(0, 3) == "\xEF\xBB\xBF")
        return "UTF-8";
    if (page.substr(0, 2) == "\xFF\xFE")
        return "UTF-16LE";
    if (page.substr(0, 2) == "\xFE\xFF")
        return "UTF-16BE";
    bool multiByte = false;
    for (std::size_t i = 0; i < page.size();) {
        const std::size_t length = sequenceLength(page, i);
        if (length == 0)
            return "windows-1252";
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte ? "UTF-8" : "windows-1252";
}

std::string pageTextToUtf8(std::string_view bytes, std::string_view encoding)
{
    if (encoding == "UTF-8" && isValidUtf8(bytes))
        return std::string(bytes);
    std::string text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        appendUtf8(text, words::codePointOfByte(static_cast<unsigned char>(byte)));
    return text;
}

std::int64_t characterCount(const std::string& utf8)
{
    // Counts the bytes that do not continue a sequence, which is one per character: C3 A9 counts
    // once, for C3.
    std::int64_t count = 0;
    for (char byte : utf8)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace keyloom::site
