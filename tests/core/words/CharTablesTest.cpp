/*
 * Tests the lookup tables that decide where words end. setDelimiters fills delimiterTable from a
 * string, isDelimiter and wordAt work from it, and cutWords walks a whole text with wordAt.
 * Control codes and the space end a word whatever the string says. The letter table is separate
 * and fixed.
 */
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
    std::int64_t i = 0;
    while (i < static_cast<std::int64_t>(text.size())) {
        const std::string_view word = chars.wordAt(text, i);
        if (!word.empty())
            words.emplace_back(word);
        // Steps over the word and the delimiter that ended it. On a delimiter the word is empty
        // and the step is 1, so the loop always moves on: "3.5" gives "3" at 0, goes to 2, gives
        // "5" and stops at 4.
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
    // Even an empty string leaves codes 0 to 32 as delimiters.
    chars.setDelimiters("");
    for (int code = 0; code <= 32; ++code)
        EXPECT_EQ(chars.delimiterTable[code], 1) << code;
    // The loop goes to 256, one past the largest byte value, because the table has an entry there
    // that must stay 0.
    for (int code = 33; code <= 256; ++code)
        EXPECT_EQ(chars.delimiterTable[code], 0) << code;
}

TEST(CharTables, DefaultTableClassifiesApostropheDigitsAndHighCodesAsWordCharacters)
{
    const CharTables chars;
    // Taken as unsigned char, since \xa0 and \xff would be negative where plain char is signed.
    for (unsigned char c : std::string("'09azAZ\x7f\xa0\xff"))
        EXPECT_FALSE(chars.isDelimiter(c)) << int(c);
    for (unsigned char c : base::defaultWordDelimiters())
        EXPECT_TRUE(chars.isDelimiter(c)) << c;
    EXPECT_EQ(chars.delimiterTable[256], 0);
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
    // Changing the local string has no effect yet; the table still holds the dot until
    // setDelimiters runs.
    EXPECT_EQ(cutWords(chars, "e.g"), std::vector<std::string>({"e", "g"}));
    chars.setDelimiters(delimiters);
    EXPECT_EQ(cutWords(chars, "e.g"), std::vector<std::string>({"e.g"}));
}

TEST(CharTables, ALetterAsDelimiterSplitsWords)
{
    CharTables chars;
    chars.setDelimiters("x");
    // The delimiter itself is not part of the word, and a position right on it gives an empty
    // word.
    EXPECT_EQ(chars.wordAt("index", 0), "inde");
    EXPECT_EQ(chars.wordAt("index", 4), "");
    // Control codes cannot be made word characters, repeated characters change nothing.
    chars.setDelimiters("xx");
    EXPECT_EQ(cutWords(chars, "a\tb"), std::vector<std::string>({"a", "b"}));
}

TEST(CharTables, WordAtPositions)
{
    const CharTables chars;
    EXPECT_EQ(chars.wordAt("alpha beta", 0), "alpha");
    EXPECT_EQ(chars.wordAt("alpha beta", 6), "beta");
    // A start inside a word gives the rest of it; the text before the position is not looked at.
    EXPECT_EQ(chars.wordAt("alpha beta", 8), "ta");
    EXPECT_EQ(chars.wordAt("a,b", 1), "");
    // A position at the end, before the start or in an empty text gives an empty word and no read
    // outside the text.
    EXPECT_EQ(chars.wordAt("alpha", 5), "");
    EXPECT_EQ(chars.wordAt("alpha", -1), "");
    EXPECT_EQ(chars.wordAt("", 0), "");
}

TEST(CharTables, AlphaTableHoldsAsciiLettersOnly)
{
    const auto& table = CharTables::alphaTable();
    int letters = 0;
    for (int code = 0; code < 256; ++code) {
        const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        EXPECT_EQ(table[code], letter ? 1 : 0) << code;
        letters += table[code];
    }
    // Twice 26 letters; the sum works because each entry is 0 or 1.
    EXPECT_EQ(letters, 52);
}

} // namespace
} // namespace keyloom::words
