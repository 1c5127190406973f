// Counting a text's words without forming them gives as many as cutting it
// does, whatever ends a word: delimiters, Unicode spaces and punctuation, a
// byte-order mark, bytes that are not UTF-8.

#include "text/UnicodeWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::text {
namespace {

TEST(UnicodeWordCountTest, CountsTheWordsThatCuttingGives)
{
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},
        {"   ", 0},
        {"one", 1},
        {"One two, THREE.", 3},
        {"a-b c+d", 3}, // "-" is a delimiter here, "+" is a symbol, not punctuation
        {"caf\xC3\xA9 na\xC3\xAF"
         "ve",
         2},
        {"\xE2\x80\x94"
         "dash\xE2\x80\x94",
         1},
        {"word\xC2\xA0word", 2},           // no-break space
        {"\xEF\xBB\xBFmark", 1},           // byte-order mark
        {"bad\xFF\xFE bytes \xC3", 3},     // not UTF-8
        {"\xE6\x97\xA5\xE6\x9C\xAC x", 2}, // letters of no case
        {"end", 1},
    };
    for (const bool foldCase : {false, true}) {
        UnicodeWordCutter cutter("-", foldCase);
        for (const auto& [text, words] : cases) {
            std::size_t cut = 0;
            cutter.forEachWord(text, [&](const UnicodeWordCutter::Word&) { ++cut; });
            EXPECT_EQ(cut, words) << text;
            EXPECT_EQ(cutter.countWords(text), words) << text;
        }
    }
}

} // namespace
} // namespace keyloom::text
