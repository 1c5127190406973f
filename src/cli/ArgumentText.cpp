/*
 * Converts an argument only when it is valid UTF-8 with non-ASCII characters; anything else is
 * returned unchanged.
 */
#include "ArgumentText.h"

#include "text/Conversion.h"
#include "text/TypedText.h"

namespace keyloom::cli {

std::string argumentInPageEncoding(const std::string& argument, const text::Encoding& encoding)
{
    if (!text::isValidUtf8(argument) || !text::hasNonAscii(argument))
        return argument;
    return text::TypedTextWriter(encoding).fromUtf8(argument);
}

} // namespace keyloom::cli
