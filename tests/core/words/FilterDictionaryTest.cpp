#include "words/FilterDictionary.h"

#include "ScriptedPlatform.h"
#include "ScriptedProgress.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace keyloom::words {
namespace {

using Words = std::vector<std::string>;

class FilterDictionaryTest : public ::testing::Test {
protected:
    void resort(const std::string& boxText)
    {
        filters.WordFiltersPage_WordDictionary = boxText;
        filters.Resort_And_Removed_Doubles_From_Filter_Dictionary(progress);
    }

    void expectAllRangesEmptyBut(const std::vector<unsigned char>& codes) const
    {
        for (int c = 0; c < 256; ++c) {
            if (std::find(codes.begin(), codes.end(), c) != codes.end())
                continue;
            EXPECT_EQ(filters.Filter_Range_Start[c], -1) << c;
            EXPECT_EQ(filters.Filter_Range_End[c], -1) << c;
        }
    }

    testing::ScriptedProgress progress;
    testing::TempFolder folder;
    FilterDictionary filters;
};

TEST_F(FilterDictionaryTest, ResortCleansSortsAndRewritesTheBox)
{
    resort("The, cat\r\ndog\r\n  Cat  ");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"cat", "dog", "the"}));
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "cat\r\ndog\r\nthe\r\n");
    // A small box: one report at the first piece and one at the end.
    EXPECT_EQ(progress.reports, 2);
    EXPECT_TRUE(progress.reachedEnd());
}

TEST_F(FilterDictionaryTest, ACancelledResortLeavesArrayRangesAndBoxAsTheyWere)
{
    resort("old\r\nwords");
    const auto start = filters.Filter_Range_Start;
    for (int cut = 1; cut <= 2; ++cut) {
        progress = {};
        progress.cancelAtReport = cut;
        filters.WordFiltersPage_WordDictionary = "new,list,of,words";
        EXPECT_THROW(filters.Resort_And_Removed_Doubles_From_Filter_Dictionary(progress), base::Cancelled);
        EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"old", "words"})) << cut;
        EXPECT_EQ(filters.Filter_Range_Start, start) << cut;
        EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "new,list,of,words") << cut;
    }
    progress = {};
    resort("new,list,of,words");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"list", "new", "of", "words"}));
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "list\r\nnew\r\nof\r\nwords\r\n");
}

TEST_F(FilterDictionaryTest, ResortOfSmallBoxes)
{
    resort("the");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"the"}));
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "the\r\n");

    resort("");
    EXPECT_TRUE(filters.Filter_Word_Dictionary.empty());
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "");
    expectAllRangesEmptyBut({});

    resort(" , ,,\r\n\r\n   ");
    EXPECT_TRUE(filters.Filter_Word_Dictionary.empty());
}

TEST_F(FilterDictionaryTest, OnlyCrLfAndCommaSeparate)
{
    resort("\t\r\nbig deal\r\na\rb\r\nx\ny\r\n\"quoted\"");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"\t", "\"quoted\"", "a\rb", "big deal", "x\ny"}));
    EXPECT_EQ(filters.Filter_Range_Start['\t'], 0);
    EXPECT_EQ(filters.Filter_Range_End['\t'], 0);
}

TEST_F(FilterDictionaryTest, SortIsByByteValueWithRangesPerFirstCharacter)
{
    resort("b\r\nab\r\na\r\nabc");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"a", "ab", "abc", "b"}));
    EXPECT_EQ(filters.Filter_Range_Start['a'], 0);
    EXPECT_EQ(filters.Filter_Range_End['a'], 2);
    EXPECT_EQ(filters.Filter_Range_Start['b'], 3);
    EXPECT_EQ(filters.Filter_Range_End['b'], 3);
    expectAllRangesEmptyBut({'a', 'b'});

    // High codes sort after ASCII; upper-case letters were lowered first.
    resort("\xe9t\xe9\r\nZebra\r\n{brace\r\n0zero");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"0zero", "zebra", "{brace", "\xe9t\xe9"}));
    EXPECT_EQ(filters.Filter_Range_Start[0xe9], 3);
}

TEST_F(FilterDictionaryTest, StepsWorkOnTheArrayDirectly)
{
    filters.Add_Word_Filter("");
    filters.Add_Word_Filter("pear");
    filters.Add_Word_Filter("apple");
    filters.Add_Word_Filter("pear");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"pear", "apple", "pear"}));
    filters.Sort_Filter_Word_Dictionary();
    EXPECT_EQ(filters.Filter_Range_End['p'], 2);
    filters.Remove_Doubles_Filter_Word_Dictionary();
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"apple", "pear"}));
    filters.Build_Filter_AlphaBet_Range_Pointers(0);
    EXPECT_EQ(filters.Filter_Range_Start['a'], 0);
    EXPECT_EQ(filters.Filter_Range_Start['p'], -1);
    filters.Build_Filter_AlphaBet_Range_Pointers(99); // past the end: the words there are
    EXPECT_EQ(filters.Filter_Range_Start['p'], 1);
    filters.SetWordFilter_TextBoxes();
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "apple\r\npear\r\n");
    EXPECT_EQ(filters.makeLookup().Filter_Word_Lookup_String(), " apple pear ");
}

TEST_F(FilterDictionaryTest, ReadingAMixedFileGivesTheSameWordsAsOnePerLine)
{
    const std::string mixed = folder.write("mixed.txt", "the,cat\r\n\"big deal\"\ndog, a\r\r\n,,Zoo\r\n");
    const std::string lines = folder.write("lines.txt", "a\r\nbig deal\r\ncat\r\ndog\r\nthe\r\nzoo\r\n\r\n");
    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(mixed, ""));
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "the\r\ncat\r\nbig deal\r\ndog\r\na\r\n\r\n\r\n\r\nZoo\r\n");
    filters.Resort_And_Removed_Doubles_From_Filter_Dictionary();
    const Words fromMixed = filters.Filter_Word_Dictionary;

    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(lines, ""));
    filters.Resort_And_Removed_Doubles_From_Filter_Dictionary();
    EXPECT_EQ(filters.Filter_Word_Dictionary, fromMixed);
    EXPECT_EQ(fromMixed, Words({"a", "big deal", "cat", "dog", "the", "zoo"}));
}

TEST_F(FilterDictionaryTest, MergingAppendsToTheBoxAndDropsDoubles)
{
    resort("the");
    const std::string file = folder.write("twice.txt", "the\r\nthe\r\nend");
    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(file, filters.WordFiltersPage_WordDictionary));
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "the\r\nthe\r\nthe\r\nend\r\n");
    filters.Resort_And_Removed_Doubles_From_Filter_Dictionary();
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"end", "the"}));
}

TEST_F(FilterDictionaryTest, MissingOrUnnamedFileLeavesTheBoxAlone)
{
    filters.WordFiltersPage_WordDictionary = "kept\r\n";
    EXPECT_FALSE(filters.Load_Word_Filter_Dictionary("", "x"));
    EXPECT_FALSE(filters.Load_Word_Filter_Dictionary(folder.file("absent.txt"), "x"));
    EXPECT_FALSE(filters.Load_Word_Filter_Dictionary(folder.path().string(), "x")); // a folder
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "kept\r\n");
}

TEST_F(FilterDictionaryTest, OddFilesLoadWithoutHarm)
{
    const std::string empty = folder.write("empty.txt", "");
    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(empty, "start\r\n"));
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary, "start\r\n");

    std::string binary;
    for (int round = 0; round < 64; ++round)
        for (int c = 0; c < 256; ++c)
            binary += static_cast<char>(c * 7 + round);
    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(folder.write("binary.bin", binary), ""));
    filters.Resort_And_Removed_Doubles_From_Filter_Dictionary();
    for (std::size_t i = 1; i < filters.Filter_Word_Dictionary.size(); ++i)
        ASSERT_LT(filters.Filter_Word_Dictionary[i - 1], filters.Filter_Word_Dictionary[i]);
    for (const std::string& word : filters.Filter_Word_Dictionary) {
        ASSERT_FALSE(word.empty());
        ASSERT_EQ(word.find(','), std::string::npos);
        ASSERT_NE(word.front(), ' ');
        ASSERT_NE(word.back(), ' ');
    }
}

TEST_F(FilterDictionaryTest, TenMegabyteSingleLineFiles)
{
    const std::string oneWord(10 * 1024 * 1024, 'q');
    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(folder.write("long.txt", oneWord), ""));
    filters.Resort_And_Removed_Doubles_From_Filter_Dictionary();
    ASSERT_EQ(filters.Filter_Word_Dictionary.size(), 1u);
    EXPECT_EQ(filters.Filter_Word_Dictionary[0].size(), oneWord.size());

    // About 1.7 million comma-separated pieces of 26 distinct words.
    std::string alphabet;
    for (char c = 'a'; c <= 'z'; ++c)
        alphabet += std::string(4, c) + ',';
    std::string commas;
    commas.reserve(10 * 1024 * 1024 + alphabet.size());
    while (commas.size() < 10 * 1024 * 1024)
        commas += alphabet;
    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(folder.write("commas.txt", commas), ""));
    progress = {};
    const auto bytes = static_cast<int>(filters.WordFiltersPage_WordDictionary.size());
    filters.Resort_And_Removed_Doubles_From_Filter_Dictionary(progress);
    EXPECT_EQ(filters.Filter_Word_Dictionary.size(), 26u);
    // Reports come every few thousand bytes, not once per piece.
    EXPECT_GE(progress.reports, bytes / (4096 + 5));
    EXPECT_LE(progress.reports, bytes / 4096 + 2);
    EXPECT_EQ(progress.outOfRange, 0);
    EXPECT_TRUE(progress.reachedEnd());
}

TEST_F(FilterDictionaryTest, SaveWritesTheBoxAndOneMoreLineEnd)
{
    resort("cat,dog");
    const std::string file = folder.write("saved.txt", "an older dictionary\r\n");
    ASSERT_TRUE(filters.Save_Word_Filter_Dictionary(file, base::FileWriter()));
    EXPECT_EQ(testing::readFile(file), "cat\r\ndog\r\n\r\n");

    // The saved file reads back to the same words.
    filters.WordFiltersPage_WordDictionary.clear();
    ASSERT_TRUE(filters.Load_Word_Filter_Dictionary(file, ""));
    filters.Resort_And_Removed_Doubles_From_Filter_Dictionary();
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"cat", "dog"}));
}

TEST_F(FilterDictionaryTest, FailedSaveReportsAndKeepsTheOldFile)
{
    const std::string file = folder.write("old.txt", "old\r\n");
    resort("new");
    base::FileWriter failing;
    failing.failAfterBytes = 2;
    EXPECT_FALSE(filters.Save_Word_Filter_Dictionary(file, failing));
    EXPECT_EQ(testing::readFile(file), "old\r\n");
    EXPECT_FALSE(filters.Save_Word_Filter_Dictionary("", base::FileWriter()));
    const std::string underAFile = folder.file("old.txt") + "/inside.txt";
    EXPECT_FALSE(filters.Save_Word_Filter_Dictionary(underAFile, base::FileWriter()));
}

TEST_F(FilterDictionaryTest, BuildLoadsTheStandardDictionary)
{
    const std::string standard = folder.write("standard.txt", "the\r\nand\r\n\r\n");
    resort("user words");
    filters.Build_Filter_Word_Dictionary(standard);
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"and", "the"}));

    // Without the standard file the box's words are kept.
    filters.Build_Filter_Word_Dictionary(folder.file("absent.txt"));
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"and", "the"}));
}

TEST_F(FilterDictionaryTest, DefaultDictionaryReplacesTheWordsWhenItExists)
{
    filters.Build_Filter_Word_Dictionary(folder.write("standard.txt", "the\r\n"));
    std::string setting;
    filters.Load_Default_Word_Filters(folder.write("mine.txt", "Mine,Yours"), setting);
    EXPECT_EQ(setting, folder.file("mine.txt"));
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"mine", "yours"}));

    filters.Load_Default_Word_Filters(folder.file("gone.txt"), setting);
    EXPECT_EQ(setting, folder.file("gone.txt"));
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"mine", "yours"}));

    filters.Load_Default_Word_Filters("", setting);
    EXPECT_EQ(setting, "");
    EXPECT_EQ(filters.Filter_Word_Dictionary, Words({"mine", "yours"}));
}

TEST(StandardDictionary, IsCanonicalLowerCaseAndSorted)
{
    const std::string file = std::string(KEYLOOM_SOURCE_DIR) + "/data/dictionary/Keyloom_Standard.txt";
    const std::string bytes = testing::readFile(file);
    ASSERT_FALSE(bytes.empty());

    FilterDictionary filters;
    filters.Build_Filter_Word_Dictionary(file);
    EXPECT_GE(filters.Filter_Word_Dictionary.size(), 250u);
    EXPECT_LE(filters.Filter_Word_Dictionary.size(), 350u);
    // Resorting changes nothing: the file is already in the form a save writes.
    EXPECT_EQ(filters.WordFiltersPage_WordDictionary + "\r\n", bytes);
    for (const std::string& word : filters.Filter_Word_Dictionary)
        for (char c : word)
            ASSERT_TRUE(c >= 'a' && c <= 'z') << word;
    const FilterLookup lookup = filters.makeLookup();
    for (const char* common : {"the", "and", "of", "with", "would"})
        EXPECT_TRUE(lookup.containsWord(common)) << common;
}

} // namespace
} // namespace keyloom::words
