#include "words/WordTable.h"
#include "WordTableTestAccess.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace keyloom::words {
namespace {

using Counted = std::vector<std::pair<std::string, std::int64_t>>;

// The settings of one count; the defaults are the program's.
struct Count {
    bool forceCase = false;
    bool ignoreAlphaNumeric = true;
    std::vector<std::string> filters;

    // The braces fill the fields by position: forceCase, ignoreAlphaNumeric, filters. Reordering
    // the fields would silently swap the two flags here.
    static Count caseInsensitive() { return {true, true, {}}; }
    static Count withAlphaNumeric() { return {false, false, {}}; }
    static Count filtering(std::vector<std::string> words) { return {false, true, std::move(words)}; }
};

class WordTableTest : public ::testing::Test {
protected:
    void count(std::string_view body, const Count& options = {})
    {
        // countWords does not empty the list, so without this reset a second count in one test
        // would see the first one's words.
        table.resetList();
        table.countWords(body, chars, FilterLookup(options.filters), options.forceCase, options.ignoreAlphaNumeric);
    }

    std::vector<std::string> list() const
    {
        std::vector<std::string> words;
        for (std::int64_t i = 0; i < table.wordCount(); ++i)
            words.emplace_back(table.word(i));
        return words;
    }

    Counted dictionary() const
    {
        Counted entries;
        for (std::int64_t i = 0; i < table.distinctWordCount(); ++i)
            entries.emplace_back(table.dictionaryWord(i), table.dictionaryCount(i));
        return entries;
    }

    CharTables chars;
    WordTable table;
};

TEST_F(WordTableTest, EmptyBodyGivesEmptyTables)
{
    count("");
    EXPECT_EQ(table.wordCount(), 0);
    EXPECT_EQ(table.distinctWordCount(), 0);
    count("  ,.;  ");
    EXPECT_EQ(table.wordCount(), 0);
}

TEST_F(WordTableTest, SingleLettersAreNeverCounted)
{
    // "I" and "a" are missing from the list as well, not just from the dictionary.
    count("I saw a cat");
    EXPECT_EQ(list(), std::vector<std::string>({"saw", "cat"}));
    EXPECT_EQ(dictionary(), Counted({{"cat", 1}, {"saw", 1}}));
}

TEST_F(WordTableTest, AlphaNumericFlagDecidesOverDigitsAndApostrophes)
{
    // A word with a digit or an apostrophe is dropped whole; "don't" does not leave "don" behind.
    count("mp3 2010 don't web");
    EXPECT_EQ(list(), std::vector<std::string>({"web"}));
    EXPECT_EQ(dictionary(), Counted({{"web", 1}}));

    count("mp3 2010 don't web", Count::withAlphaNumeric());
    EXPECT_EQ(list(), std::vector<std::string>({"mp3", "2010", "don't", "web"}));
    EXPECT_EQ(table.distinctWordCount(), 4);
}

TEST_F(WordTableTest, CaseFlagMergesSpellings)
{
    count("Widget widget WIDGET");
    // All three have count 1, so the one added last comes first, the reverse of the list below.
    EXPECT_EQ(dictionary(), Counted({{"WIDGET", 1}, {"widget", 1}, {"Widget", 1}}));
    EXPECT_EQ(list(), std::vector<std::string>({"Widget", "widget", "WIDGET"}));

    count("Widget widget WIDGET", Count::caseInsensitive());
    EXPECT_EQ(dictionary(), Counted({{"widget", 3}}));
    EXPECT_EQ(list(), std::vector<std::string>({"widget", "widget", "widget"}));
}

TEST_F(WordTableTest, UpperListMirrorsTheList)
{
    count("Mixed case\xe4words e-Mail");
    // The byte 0xe4 is no letter, so the middle word is dropped here and Mixed and Mail remain.
    // With the flag off it counts, and upper-casing leaves that byte as it is. The "e" before the
    // hyphen is a single letter and never counts.
    ASSERT_EQ(table.wordCount(), 2);
    count("Mixed case\xe4words e-Mail", Count::withAlphaNumeric());
    ASSERT_EQ(table.wordCount(), 3);
    EXPECT_EQ(table.upperWord(0), "MIXED");
    EXPECT_EQ(table.upperWord(1), "CASE\xe4WORDS");
    EXPECT_EQ(table.upperWord(2), "MAIL");
    EXPECT_EQ(table.word(2), "Mail");
    EXPECT_EQ(table.word(3), "");
}

TEST_F(WordTableTest, FilterWordsStayListedButAreNotCounted)
{
    count("the cat the dog", Count::filtering({"the"}));
    EXPECT_EQ(list(), std::vector<std::string>({"the", "cat", "the", "dog"}));
    EXPECT_EQ(dictionary(), Counted({{"dog", 1}, {"cat", 1}}));

    // The filter test is made in lower case whatever the case flag says.
    count("The THE cat", Count::filtering({"the"}));
    EXPECT_EQ(dictionary(), Counted({{"cat", 1}}));
}

TEST_F(WordTableTest, FilterWordWithInnerSpaceHidesEachPart)
{
    // The lookup text is " big deal ", in which " big " and " deal " are both found, but " bigdeal
    // " is not.
    count("big deal bigdeal ideal", Count::filtering({"big deal"}));
    EXPECT_EQ(dictionary(), Counted({{"ideal", 1}, {"bigdeal", 1}}));
}

TEST_F(WordTableTest, OrderIsDescendingCountLaterAddedFirst)
{
    count("alpha beta beta beta gamma gamma gamma gamma gamma delta");
    EXPECT_EQ(dictionary(), Counted({{"gamma", 5}, {"beta", 3}, {"delta", 1}, {"alpha", 1}}));
}

TEST_F(WordTableTest, OrderHoldsForCountsAboveAThousand)
{
    std::string body = "early ";
    for (int i = 0; i < 1500; ++i)
        body += "often ";
    for (int i = 0; i < 1001; ++i)
        body += "busy ";
    for (int i = 0; i < 1500; ++i)
        body += "later ";
    body += "last";
    count(body);
    // Ties are settled the same way at both ends: later comes before often at 1500, and last
    // before early at 1.
    EXPECT_EQ(dictionary(), Counted({{"later", 1500}, {"often", 1500}, {"busy", 1001}, {"last", 1}, {"early", 1}}));
    EXPECT_EQ(table.wordCount(), 1 + 1500 + 1001 + 1500 + 1);
}

TEST_F(WordTableTest, ManyDistinctWordsKeepOrderAndCounts)
{
    // 3000 distinct words; word k first appears k-th and is counted (k % 7) + 1 times.
    std::vector<std::string> names;
    std::map<std::string, int> firstAppearance;
    for (int k = 0; k < 3000; ++k) {
        std::string name = "w";
        // Writes k in base 26 with the lowest digit first, so every k gets its own name: 0 gives
        // "wa", 26 gives "wab", 27 gives "wbb".
        for (int n = k;; n /= 26) {
            name += static_cast<char>('a' + n % 26);
            if (n < 26)
                break;
        }
        names.push_back(name);
        firstAppearance[name] = k;
    }
    std::string body;
    // Round 0 holds all the words and so fixes the order of first appearance. Word k is in rounds
    // 0 to k % 7: word 9 is in rounds 0, 1 and 2 and counts 3.
    for (int round = 0; round < 7; ++round)
        for (int k = 0; k < 3000; ++k)
            if (k % 7 >= round)
                body += names[k] + ' ';
    count(body);
    ASSERT_EQ(firstAppearance.size(), 3000u);
    ASSERT_EQ(table.distinctWordCount(), 3000);
    for (std::int64_t i = 0; i < 3000; ++i) {
        const int k = firstAppearance.at(table.dictionaryWord(i));
        ASSERT_EQ(table.dictionaryCount(i), k % 7 + 1);
        if (i == 0)
            continue;
        // Among equal counts the word that appeared later must come first, so the index falls from
        // one entry to the next.
        if (table.dictionaryCount(i - 1) == table.dictionaryCount(i))
            ASSERT_GT(firstAppearance.at(table.dictionaryWord(i - 1)), k);
        else
            ASSERT_GT(table.dictionaryCount(i - 1), table.dictionaryCount(i));
    }
    // The top count of 7 needs k % 7 == 6, and 2995 is the largest such k below 3000. The last
    // place goes to the earliest word with count 1, which is word 0.
    EXPECT_EQ(table.dictionaryWord(0), names[2995]);
    EXPECT_EQ(table.dictionaryWord(2999), names[0]);
}

TEST_F(WordTableTest, DelimitersOtherThanSpaceSeparateWords)
{
    count("one,two.three\r\nfour\tfive(six)");
    EXPECT_EQ(list(), std::vector<std::string>({"one", "two", "three", "four", "five", "six"}));
}

TEST_F(WordTableTest, ListGrowsAcrossCountsUntilReset)
{
    count("first words");
    // The list now holds "words" twice, but its count is 1, as the dictionary covers the latest
    // body alone.
    table.countWords("more words", chars, FilterLookup(), false, true);
    EXPECT_EQ(list(), std::vector<std::string>({"first", "words", "more", "words"}));
    EXPECT_EQ(dictionary(), Counted({{"words", 1}, {"more", 1}}));
    table.resetList();
    EXPECT_EQ(table.wordCount(), 0);
}

TEST_F(WordTableTest, AddFunctionsUseTheLastCountsSettings)
{
    count("Cat", Count{true, true, {"dog"}});
    table.countWord("CAT");
    table.countWord("Dog");
    table.countWord("x1");
    table.addToList("MOUSE");
    table.addToList("m0use");
    EXPECT_EQ(dictionary(), Counted({{"cat", 2}}));
    EXPECT_EQ(list(), std::vector<std::string>({"cat", "mouse"}));

    testing::WordTableTestAccess::setForceCase(table, false);
    testing::WordTableTestAccess::setIgnoreAlphaNumeric(table, false);
    testing::WordTableTestAccess::setFilterLookup(table, FilterLookup());
    table.countWord("Dog");
    table.countWord("x1");
    EXPECT_EQ(dictionary(), Counted({{"cat", 2}, {"Dog", 1}, {"x1", 1}}));
    table.sortDictionary();
    EXPECT_EQ(dictionary(), Counted({{"cat", 2}, {"x1", 1}, {"Dog", 1}}));

    table.clearDictionary();
    EXPECT_EQ(table.distinctWordCount(), 0);
    table.countWord("cat");
    EXPECT_EQ(dictionary(), Counted({{"cat", 1}}));
}

} // namespace
} // namespace keyloom::words
