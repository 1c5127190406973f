#include "keywords/UnicodeBody.h"

#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/UnicodeWords.h"

namespace keyloom::keywords {

std::string unicodeBodyText(std::string_view strippedBody, std::string_view pageBytes)
{
    const text::Detection detection = text::detectEncoding(pageBytes);
    return text::decodeCharacterReferences(text::toUtf8(strippedBody, detection.encoding));
}

std::optional<std::string> utf16PageAsUtf8(std::string_view pageBytes)
{
    const text::Detection detection = text::detectEncoding(pageBytes);
    if (!detection.encoding.isUtf16())
        return std::nullopt;
    return text::toUtf8(pageBytes.substr(detection.byteOrderMarkLength), detection.encoding);
}

std::size_t unicodeLength(std::string_view text, std::string_view pageBytes)
{
    return text::countCharacters(unicodeBodyText(text, pageBytes));
}

} // namespace keyloom::keywords
