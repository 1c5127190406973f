#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::words {

// What a word is: the delimiter table built from the user's delimiter string,
// and the letters-only table.
class CharTables {
public:
    CharTables();

    // Rebuilds the delimiter table: codes 0..32 always end a word, plus every
    // character of `delimiters`.
    void setDelimiters(std::string_view delimiters);

    bool isDelimiter(unsigned char c) const { return delimiterTable[c] != 0; }
    static bool isAlpha(unsigned char c) { return alphaTable()[c] != 0; }

    // The word starting at `position` of `text`: up to, not including,
    // the first delimiter; "" at a delimiter or past the end.
    std::string_view wordAt(std::string_view text, std::int64_t position) const;

    static const std::array<std::int16_t, 256>& alphaTable();

    std::array<std::int16_t, 257> delimiterTable{};
};

} // namespace keyloom::words
