/*
 * Re-encodes a command-line argument for the page; pure ASCII and invalid UTF-8 come back
 * unchanged, and the unencodable flag is dropped.
 */
#include "ArgumentText.h"

#include "text/Conversion.h"

namespace keyloom::cli {

std::string argumentInPageEncoding(const std::string& argument, const text::Encoding& encoding)
{
    if (!text::isValidUtf8(argument) || !text::hasNonAscii(argument))
        return argument;
    bool unencodable = false;
    return text::fromUtf8(argument, encoding, unencodable);
}

} // namespace keyloom::cli
