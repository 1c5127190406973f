#include "words/CharTables.h"
#include "base/OptionFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::words {
namespace {

// Every word the text falls into, cut as the word count walks it.
std::vector<std::string> cutWords(const CharTables& chars, std::string_view text)
{
    std::vector<std::string> words;
    std::int64_t i = 1;
    while (i <= static_cast<std::int64_t>(text.size())) {
        const std::string_view word = chars.Get_Word_String(text, i);
        if (!word.empty())
            words.emplace_back(word);
        i += static_cast<std::int64_t>(word.size()) + 1;
    }
    return words;
}

TEST(CharTables, DefaultDelimitersAreTheQuoteAndTheMarks)
{
    EXPECT_EQ(base::defaultWordDelimiters(), "\"#=<>^()[]{}/.,;:+-_*&!?@%");
    EXPECT_EQ(base::defaultWordDelimiters().size(), 26u);
}

TEST(CharTables, ControlCodesAndSpaceAlwaysEndAWord)
{
    CharTables chars;
    chars.Init_Get_word_string_Chr_table("");
    for (int code = 0; code <= 32; ++code)
        EXPECT_EQ(chars.Word_String_Chr_Table[code], 1) << code;
    for (int code = 33; code <= 256; ++code)
        EXPECT_EQ(chars.Word_String_Chr_Table[code], 0) << code;
}

TEST(CharTables, DefaultTableClassifiesApostropheDigitsAndHighCodesAsWordCharacters)
{
    const CharTables chars;
    for (unsigned char c : std::string("'09azAZ\x7f\xa0\xff"))
        EXPECT_FALSE(chars.isDelimiter(c)) << int(c);
    for (unsigned char c : base::defaultWordDelimiters())
        EXPECT_TRUE(chars.isDelimiter(c)) << c;
    EXPECT_EQ(chars.Word_String_Chr_Table[256], 0);
}

TEST(CharTables, WordsCutWithDefaultDelimiters)
{
    const CharTables chars;
    EXPECT_EQ(cutWords(chars, "don't"), std::vector<std::string>({"don't"}));
    EXPECT_EQ(cutWords(chars, "e-mail"), std::vector<std::string>({"e", "mail"}));
    EXPECT_EQ(cutWords(chars, "3.5"), std::vector<std::string>({"3", "5"}));
    EXPECT_EQ(cutWords(chars, "2010 mp3"), std::vector<std::string>({"2010", "mp3"}));
    EXPECT_EQ(cutWords(chars, "a\tb\rc\nd"), std::vector<std::string>({"a", "b", "c", "d"}));
}

TEST(CharTables, DelimiterStringChangesTakeEffectOnlyWhenTheTableIsRebuilt)
{
    CharTables chars;
    std::string delimiters = base::defaultWordDelimiters();
    delimiters.erase(delimiters.find('.'), 1);
    EXPECT_EQ(cutWords(chars, "e.g"), std::vector<std::string>({"e", "g"}));
    chars.Init_Get_word_string_Chr_table(delimiters);
    EXPECT_EQ(cutWords(chars, "e.g"), std::vector<std::string>({"e.g"}));
}

TEST(CharTables, ALetterAsDelimiterSplitsWords)
{
    CharTables chars;
    chars.Init_Get_word_string_Chr_table("x");
    EXPECT_EQ(chars.Get_Word_String("index", 1), "inde");
    EXPECT_EQ(chars.Get_Word_String("index", 5), "");
    // Control codes cannot be made word characters, repeated characters change nothing.
    chars.Init_Get_word_string_Chr_table("xx");
    EXPECT_EQ(cutWords(chars, "a\tb"), std::vector<std::string>({"a", "b"}));
}

TEST(CharTables, GetWordStringAtPositions)
{
    const CharTables chars;
    EXPECT_EQ(chars.Get_Word_String("alpha beta", 1), "alpha");
    EXPECT_EQ(chars.Get_Word_String("alpha beta", 7), "beta");
    EXPECT_EQ(chars.Get_Word_String("alpha beta", 9), "ta");
    EXPECT_EQ(chars.Get_Word_String("a,b", 2), "");
    EXPECT_EQ(chars.Get_Word_String("alpha", 6), "");
    EXPECT_EQ(chars.Get_Word_String("alpha", 0), "");
    EXPECT_EQ(chars.Get_Word_String("", 1), "");
}

TEST(CharTables, AlphaTableHoldsAsciiLettersOnly)
{
    const auto& table = CharTables::Alpha_Chr_Table();
    int letters = 0;
    for (int code = 0; code < 256; ++code) {
        const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        EXPECT_EQ(table[code], letter ? 1 : 0) << code;
        letters += table[code];
    }
    EXPECT_EQ(letters, 52);
}

} // namespace
} // namespace keyloom::words
