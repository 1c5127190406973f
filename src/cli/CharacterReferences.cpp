/*
 * Brings file names, Windows-1252 bytes and character references to UTF-8 for the command line.
 */
#include "CharacterReferences.h"

#include "text/CharacterReferences.h"
#include "text/Conversion.h"
#include "text/Windows1252.h"

namespace keyloom::cli {

std::string fileNameToUtf8(std::string_view name)
{
    // A name that is not valid UTF-8 is read as Windows-1252, so byte 0xE9 becomes U+00E9.
    return text::isValidUtf8(name) ? std::string(name) : codePageToUtf8(name);
}

std::string codePageToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        text::appendUtf8(out, text::windows1252::codePointOfByte(static_cast<unsigned char>(byte)));
    return out;
}

std::string decodeCharacterReferences(std::string_view utf8) { return text::decodeCharacterReferences(utf8); }

} // namespace keyloom::cli
