/*
 * Converts a file name in both directions without keeping state between calls. One way copies
 * well-formed UTF-8 characters and turns the other bytes into four-character ASCII escapes; the
 * other way turns such escapes back into single bytes. Whether bytes form a character is decided
 * by one helper, from the lead byte and the range allowed for the bytes after it.
 */
#include "text/FileNameText.h"

#include "text/Conversion.h"

#include <cstdio>

namespace keyloom::text {

namespace {

// The length of the valid UTF-8 character at `at` (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0.
std::size_t utf8CharacterLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const auto follows = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at + i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 followed by 80..9F would spell a code point below U+0800 in three bytes, and ED
        // followed by A0..BF would be a surrogate.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Lower-case digits give -1, so "\xe9" stays four characters of text.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string fileNameToUtf8(std::string_view name)
{
    if (isValidUtf8(name))
        return std::string(name);
    std::string text;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = utf8CharacterLength(name, at);
        if (length > 0) {
            text.append(name.substr(at, length));
            at += length;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(name[at])));
        text += escaped;
        // Steps over one byte, so the bytes after a broken lead are tried as characters of their
        // own.
        ++at;
    }
    return text;
}

std::string fileNameBytes(std::string_view text)
{
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 3 < text.size() && text[at + 1] == 'x' && hexValue(text[at + 2]) >= 0 &&
            hexValue(text[at + 3]) >= 0) {
            bytes += static_cast<char>(hexValue(text[at + 2]) * 16 + hexValue(text[at + 3]));
            // The loop adds the fourth step: "\xE9" gives 14 * 16 + 9 = 233.
            at += 3;
        } else {
            bytes += text[at];
        }
    }
    return bytes;
}

} // namespace keyloom::text
