#include "words/CharTables.h"

#include "base/OptionFlags.h"

namespace keyloom::words {

CharTables::CharTables() { Init_Get_word_string_Chr_table(base::defaultWordDelimiters()); }

void CharTables::Init_Get_word_string_Chr_table(std::string_view delimiters)
{
    Word_String_Chr_Table.fill(0);
    for (int code = 0; code <= 32; ++code)
        Word_String_Chr_Table[code] = 1;
    for (char c : delimiters)
        Word_String_Chr_Table[static_cast<unsigned char>(c)] = 1;
}

std::string_view CharTables::Get_Word_String(std::string_view text, std::int64_t position) const
{
    if (position < 1 || position > static_cast<std::int64_t>(text.size()))
        return {};
    const auto start = static_cast<std::size_t>(position - 1);
    std::size_t end = start;
    while (end < text.size() && !isDelimiter(static_cast<unsigned char>(text[end])))
        ++end;
    return text.substr(start, end - start);
}

const std::array<std::int16_t, 256>& CharTables::Alpha_Chr_Table()
{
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
