/*
 * Follows filter words from a file through the box text into the sorted array and back out to a
 * file. loadFile fills boxText, and resort then turns that text into filterWords, sets the ranges
 * per first byte and writes the cleaned words back into the box. Nothing a load brings in shows up
 * in filterWords until a resort has run, so the tests call the two in that order. saveFile writes
 * the box, while makeLookup takes the array. The last test applies the same steps to the
 * dictionary in the source tree.
 */
#include "words/FilterDictionary.h"

#include "ScriptedPlatform.h"
#include "ScriptedProgress.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace keyloom::words {
namespace {

using Words = std::vector<std::string>;

// The test framework builds a new fixture for each test, so dictionary, folder and progress start
// fresh. Within one test the progress object is shared by the resorts, which is why tests that
// cancel or count reports after earlier work assign a new one first.
class FilterDictionaryTest : public ::testing::Test {
protected:
    void resort(const std::string& boxText)
    {
        filters.boxText = boxText;
        filters.resort(progress);
    }

    // A first byte that no word starts with has -1 at both ends of its range. The given codes are
    // skipped, not checked, so callers test those ranges themselves.
    void expectAllRangesEmptyBut(const std::vector<unsigned char>& codes) const
    {
        for (int c = 0; c < 256; ++c) {
            if (std::find(codes.begin(), codes.end(), c) != codes.end())
                continue;
            EXPECT_EQ(filters.rangeStart[c], -1) << c;
            EXPECT_EQ(filters.rangeEnd[c], -1) << c;
        }
    }

    testing::ScriptedProgress progress;
    testing::TempFolder folder;
    FilterDictionary filters;
};

TEST_F(FilterDictionaryTest, ResortCleansSortsAndRewritesTheBox)
{
    resort("The, cat\r\ndog\r\n  Cat  ");
    EXPECT_EQ(filters.filterWords, Words({"cat", "dog", "the"}));
    EXPECT_EQ(filters.boxText, "cat\r\ndog\r\nthe\r\n");
    // A small box: one report at the first piece and one at the end.
    EXPECT_EQ(progress.reports, 2);
    EXPECT_TRUE(progress.reachedEnd());
}

TEST_F(FilterDictionaryTest, ACancelledResortLeavesArrayRangesAndBoxAsTheyWere)
{
    resort("old\r\nwords");
    const auto start = filters.rangeStart;
    // A box this small reports twice, so the two cuts stop the resort at its first piece and at
    // its very end. Even the late cancel must leave the old words and ranges in place.
    for (int cut = 1; cut <= 2; ++cut) {
        progress = {};
        progress.cancelAtReport = cut;
        filters.boxText = "new,list,of,words";
        EXPECT_THROW(filters.resort(progress), base::Cancelled);
        EXPECT_EQ(filters.filterWords, Words({"old", "words"})) << cut;
        EXPECT_EQ(filters.rangeStart, start) << cut;
        EXPECT_EQ(filters.boxText, "new,list,of,words") << cut;
    }
    // The loop leaves cancelAtReport at 2; without a new progress object the next resort would be
    // told to cancel again.
    progress = {};
    resort("new,list,of,words");
    EXPECT_EQ(filters.filterWords, Words({"list", "new", "of", "words"}));
    EXPECT_EQ(filters.boxText, "list\r\nnew\r\nof\r\nwords\r\n");
}

TEST_F(FilterDictionaryTest, ResortOfSmallBoxes)
{
    resort("the");
    EXPECT_EQ(filters.filterWords, Words({"the"}));
    EXPECT_EQ(filters.boxText, "the\r\n");

    resort("");
    EXPECT_TRUE(filters.filterWords.empty());
    EXPECT_EQ(filters.boxText, "");
    expectAllRangesEmptyBut({});

    // Every piece here is empty or made of spaces, so trimming leaves nothing to add.
    resort(" , ,,\r\n\r\n   ");
    EXPECT_TRUE(filters.filterWords.empty());
}

TEST_F(FilterDictionaryTest, OnlyCrLfAndCommaSeparate)
{
    // Cutting the box is stricter than reading a file: a lone CR, a lone LF, a tab and quotes all
    // stay inside the word. The tab word sorts first because 0x09 is the lowest first byte here,
    // hence its range 0 to 0.
    resort("\t\r\nbig deal\r\na\rb\r\nx\ny\r\n\"quoted\"");
    EXPECT_EQ(filters.filterWords, Words({"\t", "\"quoted\"", "a\rb", "big deal", "x\ny"}));
    EXPECT_EQ(filters.rangeStart['\t'], 0);
    EXPECT_EQ(filters.rangeEnd['\t'], 0);
}

TEST_F(FilterDictionaryTest, SortIsByByteValueWithRangesPerFirstCharacter)
{
    resort("b\r\nab\r\na\r\nabc");
    EXPECT_EQ(filters.filterWords, Words({"a", "ab", "abc", "b"}));
    // Both ends of a range are inclusive: a, ab and abc fill places 0 to 2, and b alone has 3 as
    // start and end.
    EXPECT_EQ(filters.rangeStart['a'], 0);
    EXPECT_EQ(filters.rangeEnd['a'], 2);
    EXPECT_EQ(filters.rangeStart['b'], 3);
    EXPECT_EQ(filters.rangeEnd['b'], 3);
    expectAllRangesEmptyBut({'a', 'b'});

    // High codes sort after ASCII; upper-case letters were lowered first.
    resort("\xe9t\xe9\r\nZebra\r\n{brace\r\n0zero");
    EXPECT_EQ(filters.filterWords, Words({"0zero", "zebra", "{brace", "\xe9t\xe9"}));
    EXPECT_EQ(filters.rangeStart[0xe9], 3);
}

TEST_F(FilterDictionaryTest, StepsWorkOnTheArrayDirectly)
{
    // An empty word is not added, so the array below holds three words, not four.
    filters.addWord("");
    filters.addWord("pear");
    filters.addWord("apple");
    filters.addWord("pear");
    EXPECT_EQ(filters.filterWords, Words({"pear", "apple", "pear"}));
    // Sorting keeps doubles and sets the ranges: with apple, pear, pear the range of p ends at 2.
    filters.sortWords();
    EXPECT_EQ(filters.rangeEnd['p'], 2);
    filters.removeDoubles();
    EXPECT_EQ(filters.filterWords, Words({"apple", "pear"}));
    // The argument is the index of the last word to cover, itself included. With 0 the ranges know
    // apple but not pear, although pear is still in the array.
    filters.buildFirstByteRanges(0);
    EXPECT_EQ(filters.rangeStart['a'], 0);
    EXPECT_EQ(filters.rangeStart['p'], -1);
    filters.buildFirstByteRanges(99); // past the end: the words there are
    EXPECT_EQ(filters.rangeStart['p'], 1);
    filters.writeWordsToBox();
    EXPECT_EQ(filters.boxText, "apple\r\npear\r\n");
    EXPECT_EQ(filters.makeLookup().lookupText(), " apple pear ");
}

TEST_F(FilterDictionaryTest, ReadingAMixedFileGivesTheSameWordsAsOnePerLine)
{
    const std::string mixed = folder.write("mixed.txt", "the,cat\r\n\"big deal\"\ndog, a\r\r\n,,Zoo\r\n");
    const std::string lines = folder.write("lines.txt", "a\r\nbig deal\r\ncat\r\ndog\r\nthe\r\nzoo\r\n\r\n");
    ASSERT_TRUE(filters.loadFile(mixed, ""));
    // Loading keeps spelling, order and empty entries; lowering, sorting and dropping are left to
    // resort. After a, the second CR with its LF ends one empty entry and the two commas end two
    // more, which makes three blank lines before Zoo.
    EXPECT_EQ(filters.boxText, "the\r\ncat\r\nbig deal\r\ndog\r\na\r\n\r\n\r\n\r\nZoo\r\n");
    filters.resort();
    const Words fromMixed = filters.filterWords;

    ASSERT_TRUE(filters.loadFile(lines, ""));
    filters.resort();
    EXPECT_EQ(filters.filterWords, fromMixed);
    EXPECT_EQ(fromMixed, Words({"a", "big deal", "cat", "dog", "the", "zoo"}));
}

TEST_F(FilterDictionaryTest, MergingAppendsToTheBoxAndDropsDoubles)
{
    resort("the");
    const std::string file = folder.write("twice.txt", "the\r\nthe\r\nend");
    // The second argument is the text the new box starts with, so passing the current box merges
    // and passing "" replaces.
    ASSERT_TRUE(filters.loadFile(file, filters.boxText));
    EXPECT_EQ(filters.boxText, "the\r\nthe\r\nthe\r\nend\r\n");
    filters.resort();
    EXPECT_EQ(filters.filterWords, Words({"end", "the"}));
}

TEST_F(FilterDictionaryTest, MissingOrUnnamedFileLeavesTheBoxAlone)
{
    filters.boxText = "kept\r\n";
    // The start text "x" differs from the box, so a failed load that still wrote to the box would
    // be noticed.
    EXPECT_FALSE(filters.loadFile("", "x"));
    EXPECT_FALSE(filters.loadFile(folder.file("absent.txt"), "x"));
    EXPECT_FALSE(filters.loadFile(folder.path().string(), "x")); // a folder
    EXPECT_EQ(filters.boxText, "kept\r\n");
}

TEST_F(FilterDictionaryTest, OddFilesLoadWithoutHarm)
{
    const std::string empty = folder.write("empty.txt", "");
    ASSERT_TRUE(filters.loadFile(empty, "start\r\n"));
    EXPECT_EQ(filters.boxText, "start\r\n");

    std::string binary;
    // As 7 and 256 share no factor, c * 7 takes each byte value once per round, and adding the
    // round shifts where the sequence starts.
    for (int round = 0; round < 64; ++round)
        for (int c = 0; c < 256; ++c)
            binary += static_cast<char>(c * 7 + round);
    ASSERT_TRUE(filters.loadFile(folder.write("binary.bin", binary), ""));
    filters.resort();
    // Strictly less, not less or equal: this proves the order and the absence of doubles at once.
    for (std::size_t i = 1; i < filters.filterWords.size(); ++i)
        ASSERT_LT(filters.filterWords[i - 1], filters.filterWords[i]);
    for (const std::string& word : filters.filterWords) {
        ASSERT_FALSE(word.empty());
        ASSERT_EQ(word.find(','), std::string::npos);
        ASSERT_NE(word.front(), ' ');
        ASSERT_NE(word.back(), ' ');
    }
}

TEST_F(FilterDictionaryTest, TenMegabyteSingleLineFiles)
{
    const std::string oneWord(10 * 1024 * 1024, 'q');
    ASSERT_TRUE(filters.loadFile(folder.write("long.txt", oneWord), ""));
    filters.resort();
    ASSERT_EQ(filters.filterWords.size(), 1u);
    EXPECT_EQ(filters.filterWords[0].size(), oneWord.size());

    // About 1.7 million comma-separated pieces of 26 distinct words.
    std::string alphabet;
    for (char c = 'a'; c <= 'z'; ++c)
        alphabet += std::string(4, c) + ',';
    std::string commas;
    commas.reserve(10 * 1024 * 1024 + alphabet.size());
    while (commas.size() < 10 * 1024 * 1024)
        commas += alphabet;
    ASSERT_TRUE(filters.loadFile(folder.write("commas.txt", commas), ""));
    progress = {};
    const auto bytes = static_cast<int>(filters.boxText.size());
    filters.resort(progress);
    EXPECT_EQ(filters.filterWords.size(), 26u);
    // Reports come every few thousand bytes, not once per piece.
    EXPECT_GE(progress.reports, bytes / (4096 + 5));
    // Each piece is four letters and a CR LF in the box, six bytes, so a step of 4096 bytes can
    // overshoot by at most 5. For about 12.58 million bytes that allows 3068 to 3074 reports, the
    // 2 leaving room for the first and the final one.
    EXPECT_LE(progress.reports, bytes / 4096 + 2);
    EXPECT_EQ(progress.outOfRange, 0);
    EXPECT_TRUE(progress.reachedEnd());
}

TEST_F(FilterDictionaryTest, SaveWritesTheBoxAndOneMoreLineEnd)
{
    resort("cat,dog");
    // The old content is 21 bytes and the new one 12, so a save that failed to cut off the rest
    // would show up in the comparison.
    const std::string file = folder.write("saved.txt", "an older dictionary\r\n");
    ASSERT_TRUE(filters.saveFile(file, base::FileWriter()));
    EXPECT_EQ(testing::readFile(file), "cat\r\ndog\r\n\r\n");

    // The saved file reads back to the same words.
    filters.boxText.clear();
    ASSERT_TRUE(filters.loadFile(file, ""));
    // The extra line end loads as an empty entry, which the resort drops.
    filters.resort();
    EXPECT_EQ(filters.filterWords, Words({"cat", "dog"}));
}

TEST_F(FilterDictionaryTest, FailedSaveReportsAndKeepsTheOldFile)
{
    const std::string file = folder.write("old.txt", "old\r\n");
    resort("new");
    base::FileWriter failing;
    // The box holds "new" and a line end, five bytes, so the writer gives up partway through, and
    // the old file must still be whole.
    failing.failAfterBytes = 2;
    EXPECT_FALSE(filters.saveFile(file, failing));
    EXPECT_EQ(testing::readFile(file), "old\r\n");
    EXPECT_FALSE(filters.saveFile("", base::FileWriter()));
    const std::string underAFile = folder.file("old.txt") + "/inside.txt";
    EXPECT_FALSE(filters.saveFile(underAFile, base::FileWriter()));
}

TEST_F(FilterDictionaryTest, BuildLoadsTheStandardDictionary)
{
    const std::string standard = folder.write("standard.txt", "the\r\nand\r\n\r\n");
    resort("user words");
    // Loading the standard file replaces the user's words instead of merging, and resorts without
    // a separate call.
    filters.loadStandard(standard);
    EXPECT_EQ(filters.filterWords, Words({"and", "the"}));

    // Without the standard file the box's words are kept.
    filters.loadStandard(folder.file("absent.txt"));
    EXPECT_EQ(filters.filterWords, Words({"and", "the"}));
}

TEST_F(FilterDictionaryTest, DefaultDictionaryReplacesTheWordsWhenItExists)
{
    filters.loadStandard(folder.write("standard.txt", "the\r\n"));
    std::string setting;
    // The setting takes the given path whether or not a file is there, even an empty one. The
    // words change only when the file can be loaded.
    filters.loadDefault(folder.write("mine.txt", "Mine,Yours"), setting);
    EXPECT_EQ(setting, folder.file("mine.txt"));
    EXPECT_EQ(filters.filterWords, Words({"mine", "yours"}));

    filters.loadDefault(folder.file("gone.txt"), setting);
    EXPECT_EQ(setting, folder.file("gone.txt"));
    EXPECT_EQ(filters.filterWords, Words({"mine", "yours"}));

    filters.loadDefault("", setting);
    EXPECT_EQ(setting, "");
    EXPECT_EQ(filters.filterWords, Words({"mine", "yours"}));
}

// Anyone editing the data file has to keep its form: 250 to 350 distinct words of a to z, sorted
// by byte, each ended by CR LF, with one blank line at the end.
TEST(StandardDictionary, IsCanonicalLowerCaseAndSorted)
{
    const std::string file = std::string(KEYLOOM_SOURCE_DIR) + "/data/dictionary/Keyloom_Standard.txt";
    const std::string bytes = testing::readFile(file);
    ASSERT_FALSE(bytes.empty());

    FilterDictionary filters;
    filters.loadStandard(file);
    EXPECT_GE(filters.filterWords.size(), 250u);
    EXPECT_LE(filters.filterWords.size(), 350u);
    // Resorting changes nothing: the file is already in the form a save writes.
    EXPECT_EQ(filters.boxText + "\r\n", bytes);
    for (const std::string& word : filters.filterWords)
        for (char c : word)
            ASSERT_TRUE(c >= 'a' && c <= 'z') << word;
    const FilterLookup lookup = filters.makeLookup();
    for (const char* common : {"the", "and", "of", "with", "would"})
        EXPECT_TRUE(lookup.containsWord(common)) << common;
}

} // namespace
} // namespace keyloom::words
