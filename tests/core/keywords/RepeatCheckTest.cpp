/*
 * Compares checkRepeats with a plain pairwise loop on random lists, then checks its size limit and
 * large inputs. Both must agree in the return value, the listing and the blanked records, since
 * later steps read all three.
 */
#include "keywords/RepeatCheck.h"
#include "keywords/KeywordTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace keyloom::keywords {
namespace {

// The pairwise loop the fast check must reproduce line for line.
int pairwiseCheck(std::vector<std::string>& texts, bool removeDoubles, std::string& list)
{
    list.clear();
    int found = 0;
    if (texts.size() < 2)
        return 0;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const std::string text = texts[i];
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[j] == text) {
                list += text + "\r\n";
                found = 1;
                // Blanking changes the later rounds of the outer loop: two blanked texts are equal
                // to each other and add empty lines to the list.
                if (removeDoubles)
                    texts[j].clear();
            }
        }
    }
    return found;
}

std::vector<KeywordRecord> recordsOf(const std::vector<std::string>& texts)
{
    std::vector<KeywordRecord> records;
    for (const std::string& text : texts)
        records.push_back({text, 0, 0});
    return records;
}

TEST(RepeatCheckTest, MatchesThePairwiseLoopOnRandomLists)
{
    // The fixed seed makes each run test the same lists.
    std::mt19937 random(12345);
    const std::vector<std::string> alphabet = {"a", "b", "c", "Ab", "", "a b"};
    for (int round = 0; round < 400; ++round) {
        const std::size_t n = random() % 14;
        std::vector<std::string> texts;
        // Odd rounds draw from the first three texts alone, which makes repeats more frequent;
        // even rounds also bring in the empty text and one that differs in case.
        for (std::size_t i = 0; i < n; ++i)
            texts.push_back(alphabet[random() % (round % 2 == 0 ? alphabet.size() : 3)]);
        for (bool removeDoubles : {false, true}) {
            std::vector<std::string> expectedTexts = texts;
            std::string expectedList;
            const int expected = pairwiseCheck(expectedTexts, removeDoubles, expectedList);

            std::vector<KeywordRecord> records = recordsOf(texts);
            std::string list;
            ASSERT_EQ(checkRepeats(records, removeDoubles, list, KeywordTable::kRepeatedListLimit), expected);
            ASSERT_EQ(list, expectedList);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(records[i].text, expectedTexts[i]) << "record " << i;
        }
    }
}

TEST(RepeatCheckTest, ListStopsAtWholeLinesBeforeTheLimit)
{
    std::vector<KeywordRecord> records = recordsOf({"abc", "abc", "abc", "abc"});
    std::string list;
    EXPECT_EQ(checkRepeats(records, false, list, 12), 1);
    EXPECT_EQ(list, "abc\r\nabc\r\n"); // a third line would need 15 bytes

    KeywordTable table;
    // Each line takes 5 bytes, so eight of them fill the 40 exactly and still fit. Without the
    // limit, the first record alone would list 29 lines.
    table.repeatedListLimit = 40;
    for (int i = 0; i < 30; ++i)
        table.addKeyword("abc");
    EXPECT_EQ(table.findRepeats(true), 1);
    EXPECT_EQ(table.repeatedList, "abc\r\nabc\r\nabc\r\nabc\r\nabc\r\nabc\r\nabc\r\nabc\r\n");
    table.removeBlanked(); // a full listing still blanks every copy
    EXPECT_EQ(table.keywordCount(), 1);
}

// The first record lists 4999 lines of 6 bytes. The 4999 blanked copies then form 12,492,501 pairs
// with 2 bytes each, about 25 million bytes in total, which the default limit has to leave room
// for.
TEST(RepeatCheckTest, FiveThousandEqualKeywordsKeepEveryLineAndOneRecord)
{
    KeywordTable table;
    for (int i = 0; i < 5000; ++i)
        table.addKeyword("same");
    EXPECT_EQ(table.findRepeats(true), 1);
    // 4999 lines of the text, then one empty line for every pair of blanked copies.
    const std::size_t blankPairs = 4999ULL * 4998ULL / 2ULL;
    EXPECT_EQ(table.repeatedList.size(), 4999 * 6 + blankPairs * 2);
    table.removeBlanked();
    EXPECT_EQ(table.keywordTexts(), std::vector<std::string>{"same"});
}

TEST(RepeatCheckTest, FiveThousandDistinctKeywordsHaveNoRepeats)
{
    KeywordTable table;
    for (int i = 0; i < 5000; ++i)
        table.addKeyword("kw" + std::to_string(i));
    EXPECT_EQ(table.findRepeats(true), 0);
    EXPECT_EQ(table.keywordCount(), 5000);
}

} // namespace
} // namespace keyloom::keywords
