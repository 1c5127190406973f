/*
 * Compares a page's bytes with the charset it declares and reports the first byte that does not
 * fit. Pages with no declared charset, or with ASCII bytes only, are passed over. A cheap test of
 * the whole page comes first, and only when it fails does one of the two helpers look for the
 * exact byte.
 */
#include "audit/CharsetFit.h"

#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/Encoding.h"

#include <optional>
#include <string>

namespace keyloom::audit {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The offset of the first byte that is not part of a valid UTF-8 character.
std::size_t firstInvalidUtf8Byte(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t length = 1;
        // Tries 1 to 4 bytes until they form one character. A character cut off at the end never
        // becomes valid, so its first byte is returned.
        while (length <= 4 && !text::isValidUtf8(bytes.substr(at, length)))
            ++length;
        if (length > 4 || at + length > bytes.size())
            return at;
        at += length;
    }
    return at;
}

// The offset of the first byte the single-byte encoding leaves undefined.
std::optional<std::size_t> firstUndefinedByte(std::string_view bytes, const text::Encoding& encoding)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Converting a byte by itself works only because the encoding is single-byte.
        if (byte >= 0x80 && text::toUtf8(bytes.substr(i, 1), encoding) == kReplacementCharacter)
            return i;
    }
    return std::nullopt;
}

} // namespace

void checkDeclaredCharsetFits(std::string_view pageBytes, FindingSink& sink)
{
    const std::string label = text::declaredCharset(pageBytes);
    if (label.empty() || !text::hasNonAscii(pageBytes))
        return;
    const std::optional<text::Encoding> declared = text::Encoding::byName(label);
    if (!declared || declared->isUtf16())
        return; // an unknown name, or one browsers take as UTF-8 anyway
    std::optional<std::size_t> bad;
    if (declared->kind() == text::Encoding::Kind::Utf8) {
        if (!text::isValidUtf8(pageBytes))
            bad = firstInvalidUtf8Byte(pageBytes);
    } else if (text::toUtf8(pageBytes, *declared).find(kReplacementCharacter) != std::string::npos) {
        bad = firstUndefinedByte(pageBytes, *declared);
    }
    if (!bad)
        return;
    sink.add("charset-invalid", *bad,
             "The page declares " + label + " but byte " + std::to_string(*bad) + " is not valid in it",
             "Declare the charset the page is written in, or convert the page into the declared one.");
}

} // namespace keyloom::audit
