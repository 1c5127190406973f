/*
 * Keeps two byte-indexed lookup tables, one for the delimiters that end a word and one for ASCII
 * letters, and cuts a word out of a text with the first. A new object starts with the default
 * delimiters.
 */
#include "words/CharTables.h"

#include "base/OptionFlags.h"

namespace keyloom::words {

CharTables::CharTables() { setDelimiters(base::defaultWordDelimiters()); }

void CharTables::setDelimiters(std::string_view delimiters)
{
    // Clearing first drops the delimiters of an earlier call, so they do not add up.
    delimiterTable.fill(0);
    for (int code = 0; code <= 32; ++code)
        delimiterTable[code] = 1;
    for (char c : delimiters)
        delimiterTable[static_cast<unsigned char>(c)] = 1;
}

std::string_view CharTables::wordAt(std::string_view text, std::int64_t position) const
{
    if (position < 0 || position >= static_cast<std::int64_t>(text.size()))
        return {};
    const auto start = static_cast<std::size_t>(position);
    std::size_t end = start;
    while (end < text.size() && !isDelimiter(static_cast<unsigned char>(text[end])))
        ++end;
    return text.substr(start, end - start);
}

const std::array<std::int16_t, 256>& CharTables::alphaTable()
{
    // Only A-Z and a-z are set; accented letters of a code page count as non-letters.
    static const std::array<std::int16_t, 256> table = [] {
        std::array<std::int16_t, 256> t{};
        for (int c = 'a'; c <= 'z'; ++c)
            t[c] = 1;
        for (int c = 'A'; c <= 'Z'; ++c)
            t[c] = 1;
        return t;
    }();
    return table;
}

} // namespace keyloom::words
