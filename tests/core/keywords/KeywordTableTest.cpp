/*
 * Checks KeywordTable step by step without running a scan: cutting a text into items, adding
 * keywords, finding repeats, dropping rare keywords and sorting by matches. Repeat removal takes
 * two calls: findRepeats blanks the later copies in place and lists them, and removeBlanked then
 * closes the gaps. Tests that need chosen match counts or blank records fill the table directly
 * through tableOf.
 */
#include "keywords/KeywordTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::keywords {
namespace {

using Texts = std::vector<std::string>;

// Writes the records directly, past the trimming and skipping of addKeyword, so a test can start
// with blank texts. Records without a given match count get 0.
KeywordTable tableOf(const Texts& texts, const std::vector<std::int64_t>& matches = {})
{
    KeywordTable table;
    for (std::size_t i = 0; i < texts.size(); ++i)
        table.records.push_back({texts[i], i < matches.size() ? matches[i] : 0, 0});
    return table;
}

struct SplitCase {
    std::string text;
    Texts items;
};

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

// The return value must agree with the number of items stored, empty ones included.
TEST_P(SplitStringTest, CutsAtCommasAndLowControlCodes)
{
    KeywordTable table;
    const SplitCase& c = GetParam();
    EXPECT_EQ(table.split(c.text), static_cast<std::int64_t>(c.items.size()));
    EXPECT_EQ(table.splitItems, c.items);
}

// Items lose their outer spaces, while inner ones stay. The final character is never treated as a
// separator: "red, green," is cut at the first comma, and the last comma joins "green". That is
// also why a lone comma or a lone form feed comes back as one item. The literal with \x01 is
// written in two pieces because the c after it would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Items, SplitStringTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"red, green,blue", {"red", "green", "blue"}},
                      SplitCase{"red, green,", {"red", "green,"}}, // the last character joins the last item
                      SplitCase{"a,,b", {"a", "", "b"}}, SplitCase{",", {","}},
                      SplitCase{"a\r\nb", {"a\r", "b"}}, // CR is no separator, LF is
                      SplitCase{"a\tb\x01"
                                "c",
                                {"a", "b", "c"}},
                      SplitCase{"  spaced  item ,x\n", {"spaced  item", "x\n"}}, SplitCase{"\x0c", {"\x0c"}}));

// A comma is skipped only when it is the whole trimmed item; "green,", as split() can deliver it,
// is stored unchanged.
TEST(KeywordTableTest, AppenderTrimsAndSkipsEmptyAndLoneComma)
{
    KeywordTable table;
    for (const char* item : {"  red ", "", "   ", ",", "green,", " "})
        table.addKeyword(item);
    EXPECT_EQ(table.keywordTexts(), (Texts{"red", "green,"}));
    EXPECT_EQ(table.records[0].bodyMatches, 0);
}

TEST(KeywordTableTest, AppenderKeepsEveryRecordPastTheOldGrowthSteps)
{
    KeywordTable table;
    for (int i = 0; i < 5000; ++i)
        table.addKeyword("kw" + std::to_string(i));
    ASSERT_EQ(table.keywordCount(), 5000);
    EXPECT_EQ(table.records[500].text, "kw500");
    EXPECT_EQ(table.records[4999].text, "kw4999");
}

// Gives each field a value first, so that an empty result proves it was cleared.
TEST(KeywordTableTest, ResetEmptiesEverything)
{
    KeywordTable table = tableOf({"a", "a"});
    table.split("x,y");
    table.splitCount = 2;
    table.findRepeats(false);
    table.reset();
    EXPECT_TRUE(table.records.empty());
    EXPECT_TRUE(table.splitItems.empty());
    EXPECT_EQ(table.splitCount, 0);
    EXPECT_EQ(table.repeatedList, "");
}

TEST(KeywordTableTest, RepeatsAreCaseSensitive)
{
    KeywordTable table = tableOf({"Shoe", "shoe"});
    EXPECT_EQ(table.findRepeats(true), 0);
    EXPECT_EQ(table.repeatedList, "");
    EXPECT_EQ(table.keywordTexts(), (Texts{"Shoe", "shoe"}));
}

// One line is listed for each equal pair, not for each extra copy: three records make the pairs
// 1-2, 1-3 and 2-3. The return value stays 1, as it is a flag and not a count.
TEST(KeywordTableTest, ThreeEqualKeywordsWithoutRemovalListThreeLines)
{
    KeywordTable table = tableOf({"a", "a", "a"});
    EXPECT_EQ(table.findRepeats(false), 1);
    EXPECT_EQ(table.repeatedList, "a\r\na\r\na\r\n");
    EXPECT_EQ(table.keywordCount(), 3);
}

// The first record matches both others, lists "a" twice and blanks them. The second and third are
// then equal as empty texts, which adds a line with nothing but its line break.
TEST(KeywordTableTest, ThreeEqualKeywordsWithRemovalListAnEmptyLineForTheBlankedPair)
{
    KeywordTable table = tableOf({"a", "a", "a"});
    EXPECT_EQ(table.findRepeats(true), 1);
    EXPECT_EQ(table.repeatedList, "a\r\na\r\n\r\n");
    table.removeBlanked();
    EXPECT_EQ(table.keywordTexts(), (Texts{"a"}));
}

TEST(KeywordTableTest, FewerThanTwoKeywordsHaveNoRepeats)
{
    KeywordTable table = tableOf({"a"});
    // Even when there is nothing to compare, the list of an earlier check must be cleared.
    table.repeatedList = "stale";
    EXPECT_EQ(table.findRepeats(true), 0);
    EXPECT_EQ(table.repeatedList, "");
}

// The match counts show that whole records move: "b" takes its 3 from index 2 to index 1.
TEST(KeywordTableTest, CompactionKeepsOrderAndMovesWholeRecords)
{
    KeywordTable table = tableOf({"a", "", "b", "", "c"}, {1, 2, 3, 4, 5});
    table.removeBlanked();
    ASSERT_EQ(table.keywordTexts(), (Texts{"a", "b", "c"}));
    EXPECT_EQ(table.records[1].bodyMatches, 3);
    EXPECT_EQ(table.records[2].bodyMatches, 5);
}

struct MinimumCase {
    bool ticked;
    std::string dropDown;
    Texts kept;
};

class LowMatchRemovalTest : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(LowMatchRemovalTest, RemovesKeywordsBelowTheChosenMinimum)
{
    const MinimumCase& c = GetParam();
    KeywordTable table = tableOf({"zero", "one", "two", "ten", "thousand"}, {0, 1, 2, 10, 1000});
    table.dropRareKeywords(c.ticked, c.dropDown);
    EXPECT_EQ(table.keywordTexts(), c.kept);
}

// The minimum is read from the start of the text: leading spaces are passed over, then at most
// three digits are taken. "11 Matches" drops the keyword with 10 matches, and "1234" becomes 123,
// so the one with 1000 stays; read in full, it would go. A text that starts with a letter or is
// empty gives no minimum and removes nothing.
INSTANTIATE_TEST_SUITE_P(DropDownTexts, LowMatchRemovalTest,
                         ::testing::Values(MinimumCase{true, " 2 Matches", {"two", "ten", "thousand"}},
                                           MinimumCase{false, " 2 Matches", {"zero", "one", "two", "ten", "thousand"}},
                                           MinimumCase{true, " 1 Match", {"one", "two", "ten", "thousand"}},
                                           MinimumCase{true, "11 Matches", {"thousand"}},
                                           MinimumCase{true, "1234", {"thousand"}}, // three digits at most: 123
                                           MinimumCase{true, "Matches 5", {"zero", "one", "two", "ten", "thousand"}},
                                           MinimumCase{true, "", {"zero", "one", "two", "ten", "thousand"}},
                                           MinimumCase{true, "0", {"zero", "one", "two", "ten", "thousand"}}));

// A and C both have 3 matches, and C, the later one, comes first. The density and match listings
// show this order, so a stable sort would change them.
TEST(KeywordTableTest, SortPutsHighestFirstAndEqualCountsInReverse)
{
    KeywordTable table = tableOf({"A", "B", "C", "D"}, {3, 7, 3, 0});
    table.sortByMatches(true);
    EXPECT_EQ(table.keywordTexts(), (Texts{"B", "C", "A", "D"}));
    EXPECT_EQ(table.records[0].bodyMatches, 7);
}

TEST(KeywordTableTest, SortOffKeepsOrder)
{
    KeywordTable table = tableOf({"A", "B"}, {1, 9});
    table.sortByMatches(false);
    EXPECT_EQ(table.keywordTexts(), (Texts{"A", "B"}));
}

// One count is above the 32-bit range, so counts must be compared as 64-bit values and cannot
// serve as indexes into a table of fixed size.
TEST(KeywordTableTest, SortHandlesCountsBeyondAnyFixedBucketRange)
{
    KeywordTable table = tableOf({"few", "many", "most", "many2"}, {4, 100000, 5000000000LL, 100000});
    table.sortByMatches(true);
    EXPECT_EQ(table.keywordTexts(), (Texts{"most", "many2", "many", "few"}));
}

} // namespace
} // namespace keyloom::keywords
