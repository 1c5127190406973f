#include "keywords/UnicodeBody.h"

#include "text/CharacterReferences.h"
#include "text/Conversion.h"
#include "text/Detection.h"

namespace keyloom::keywords {

std::string unicodeBodyText(std::string_view pageText, const text::Encoding& pageEncoding)
{
    // A UTF-8 body is not checked first: the word cutter takes an ill-formed
    // sequence as U+FFFD itself, which saves a pass over the whole body.
    if (pageEncoding.kind() == text::Encoding::Kind::Utf8)
        return text::decodeCharacterReferences(pageText);
    return text::decodeCharacterReferences(text::toUtf8(pageText, pageEncoding));
}

std::optional<std::string> utf16PageAsUtf8(std::string_view pageBytes, const text::Detection& detection)
{
    if (!detection.encoding.isUtf16())
        return std::nullopt;
    return text::toUtf8(pageBytes.substr(detection.byteOrderMarkLength), detection.encoding);
}

std::size_t unicodeLength(std::string_view text, const text::Encoding& pageEncoding)
{
    return text::countCharacters(unicodeBodyText(text, pageEncoding));
}

} // namespace keyloom::keywords
