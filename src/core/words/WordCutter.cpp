/*
 * Fills the table of byte kinds that forEachWord reads, testing each of the 256 byte values once
 * so that cutting never has to ask CharTables.
 */
#include "words/WordCutter.h"

namespace keyloom::words {

WordCutter::WordCutter(const CharTables& chars)
{
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        std::uint8_t kind = 0;
        if (chars.isDelimiter(byte))
            kind |= kDelimiter;
        if (!CharTables::isAlpha(byte))
            kind |= kNotLetter;
        if (byte >= 'A' && byte <= 'Z')
            kind |= kUpperCase;
        m_kinds[byte] = kind;
    }
}

} // namespace keyloom::words
