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
    void Init_Get_word_string_Chr_table(std::string_view delimiters);

    bool isDelimiter(unsigned char c) const { return Word_String_Chr_Table[c] != 0; }
    static bool isAlpha(unsigned char c) { return Alpha_Chr_Table()[c] != 0; }

    // The word starting at 1-based `position` of `text`: up to, not including,
    // the first delimiter; "" at a delimiter or past the end.
    std::string_view Get_Word_String(std::string_view text, std::int64_t position) const;

    static const std::array<std::int16_t, 256>& Alpha_Chr_Table();

    std::array<std::int16_t, 257> Word_String_Chr_Table{};
};

} // namespace keyloom::words
