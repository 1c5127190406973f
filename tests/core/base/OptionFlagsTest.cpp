#include "base/OptionFlags.h"

#include "words/CharTables.h"

#include <gtest/gtest.h>

#include <set>

namespace keyloom::base {
namespace {

TEST(OptionFlagsTest, DefaultsAreTheStartUpValues)
{
    const OptionFlags flags;
    EXPECT_EQ(flags.WordMatch_ForceCase_Flag, 0);
    EXPECT_EQ(flags.WordMatch_IgnoreAlphaNumericWords_Flag, 1);
    EXPECT_EQ(flags.KeyWordMatch_Disable_Part_Keyword_Matches_Flag, 1);
    EXPECT_EQ(flags.KeyWords_SortList_Flag, 1);
    EXPECT_EQ(flags.KeyWords_RemoveDoubleKeyWordListings_Flag, 1);
    EXPECT_EQ(flags.KeyWords_ForceSameCaseMatching_Flag, 1);
    EXPECT_EQ(flags.KeyWords_MinKeyWordMatches_Flag, 0);
    EXPECT_EQ(flags.KeyWords_MinKeyWordMatches_Count, 1);
    EXPECT_EQ(flags.KeyWords_MatchScanType_Flag, 1);
    EXPECT_EQ(flags.HtmlDecodePref_IncludeTitleWithBody_Flag, 1);
    EXPECT_EQ(flags.HtmlDecodePref_IncludeALTTEXT_Flag, 1);
    EXPECT_EQ(flags.HtmlDecodePref_IncludeBODYTEXT_Flag, 1);
    EXPECT_EQ(flags.HtmlDecodePref_IncludeMetaDizzyWithBody_Flag, 0);
    EXPECT_EQ(flags.MetaTagEncodePref_SwapContentAndNameOrder_Flag, 0);
    EXPECT_EQ(flags.MetaTagEncodePref_UseComaSpaceBetweenKeyWords_Flag, 1);
    EXPECT_EQ(flags.PageReport_Export_WordCount_Flag, 0);
    EXPECT_EQ(flags.ViewBody_ShowRAWBODY_Flag, 0);
    EXPECT_EQ(flags.Html_Word_Delimiters, base::defaultWordDelimiters());
    EXPECT_EQ(flags.File_Type, ".htm");
    EXPECT_EQ(flags.File_Type_Index, 2);
    EXPECT_EQ(flags.Default_Word_Dictionary_File, "");
}

TEST(OptionFlagsTest, SetDefaultsResetsFlagsButKeepsDelimitersAndDictionary)
{
    OptionFlags flags;
    flags.KeyWords_SortList_Flag = 0;
    flags.File_Type = ".txt";
    flags.File_Type_Index = -1;
    flags.Html_Word_Delimiters = "|";
    flags.Default_Word_Dictionary_File = "/d.txt";
    flags.setDefaults();
    EXPECT_EQ(flags.KeyWords_SortList_Flag, 1);
    EXPECT_EQ(flags.File_Type, ".htm");
    EXPECT_EQ(flags.File_Type_Index, 2);
    EXPECT_EQ(flags.Html_Word_Delimiters, "|");
    EXPECT_EQ(flags.Default_Word_Dictionary_File, "/d.txt");
}

TEST(OptionFlagsTest, EveryCheckBoxFindsItsOwnFlag)
{
    OptionFlags flags;
    EXPECT_EQ(flagControls().size(), 16u);
    for (const FlagControl& control : flagControls())
        EXPECT_EQ(findFlag(flags, control.control), &(flags.*control.flag)) << control.control;
    EXPECT_EQ(findFlag(flags, "TagsOption_USE_META_TITLE"), nullptr);
}

TEST(OptionFlagsTest, FindFlagByName)
{
    OptionFlags flags;
    using F = OptionFlags;
    const std::pair<const char*, std::int16_t F::*> cases[] = {
        {"KeyWords_SortList", &F::KeyWords_SortList_Flag},
        {"KeyWords_MinKeyWordMatches", &F::KeyWords_MinKeyWordMatches_Flag},
        {"KeyWords_MatchScanType", &F::KeyWords_MatchScanType_Flag},
        {"MetaTagEncodePref_SwapContentAndNameOrder", &F::MetaTagEncodePref_SwapContentAndNameOrder_Flag},
        {"HtmlDecodePref_IncludeALTTEXT", &F::HtmlDecodePref_IncludeALTTEXT_Flag},
        {"ViewBody_ShowRAWBODY", &F::ViewBody_ShowRAWBODY_Flag},
    };
    for (const auto& [name, flag] : cases)
        EXPECT_EQ(findFlagByName(flags, name), &(flags.*flag)) << name;

    // Every flag is reachable by one name, and no two names share a flag.
    std::set<std::int16_t*> reached;
    for (const FlagControl& control : flagControls()) {
        std::string name(control.control);
        for (const char* suffix : {"_CheckBox", "_CHeckBox", "_CheckBOx", "_Option"})
            if (name.ends_with(suffix))
                name.erase(name.size() - std::string_view(suffix).size());
        std::int16_t* found = findFlagByName(flags, name);
        EXPECT_EQ(found, &(flags.*control.flag)) << name;
        reached.insert(found);
    }
    EXPECT_EQ(reached.size(), flagControls().size());

    EXPECT_EQ(findFlagByName(flags, "KeyWords_SortList_Flag"), nullptr);
    EXPECT_EQ(findFlagByName(flags, "keywords_sortlist"), nullptr);
    EXPECT_EQ(findFlagByName(flags, "KeyWords_MinKeyWordMatches_Count"), nullptr);
}

TEST(OptionFlagsTest, MinimumMatchesEntries)
{
    const std::vector<std::string> entries = minimumMatchesEntries();
    ASSERT_EQ(entries.size(), 99u);
    EXPECT_EQ(entries[0], " 1 Match");
    EXPECT_EQ(entries[1], " 2 Matches");
    EXPECT_EQ(entries[98], " 99 Matches");
}

} // namespace
} // namespace keyloom::base
