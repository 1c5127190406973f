/*
 * Checks the option flags in three respects: their start-up values, what a reset changes, and how
 * a flag is found from text. findFlag takes a check box's full control name and findFlagByName a
 * shorter one; both return a pointer into the given OptionFlags object, or null for an unknown
 * name. The table from flagControls ties each control name to a member pointer, and the tests use
 * it as the reference for both lookups.
 */
#include "base/OptionFlags.h"

#include "words/CharTables.h"

#include <gtest/gtest.h>

#include <set>

namespace keyloom::base {
namespace {

TEST(OptionFlagsTest, DefaultsAreTheStartUpValues)
{
    const OptionFlags flags;
    EXPECT_EQ(flags.wordsIgnoreCase, 0);
    EXPECT_EQ(flags.ignoreAlphanumericWords, 1);
    EXPECT_EQ(flags.disablePartKeywordMatches, 1);
    EXPECT_EQ(flags.sortKeywords, 1);
    EXPECT_EQ(flags.removeDuplicateKeywords, 1);
    EXPECT_EQ(flags.keywordsIgnoreCase, 1);
    EXPECT_EQ(flags.removeRareKeywords, 0);
    EXPECT_EQ(flags.minimumKeywordMatches, 1);
    EXPECT_EQ(flags.matchUniqueWords, 1);
    EXPECT_EQ(flags.includeTitleWithBody, 1);
    EXPECT_EQ(flags.includeAltText, 1);
    EXPECT_EQ(flags.includeBodyText, 1);
    EXPECT_EQ(flags.includeDescriptionWithBody, 0);
    EXPECT_EQ(flags.swapContentAndNameOrder, 0);
    EXPECT_EQ(flags.separateKeywordsWithCommaSpace, 1);
    EXPECT_EQ(flags.reportWordCount, 0);
    EXPECT_EQ(flags.showRawBody, 0);
    EXPECT_EQ(flags.wordDelimiters, base::defaultWordDelimiters());
    EXPECT_EQ(flags.pageExtension, ".htm");
    // The index goes with the extension ".htm", so the two defaults have to change together.
    EXPECT_EQ(flags.pageExtensionIndex, 2);
    EXPECT_EQ(flags.defaultDictionaryFile, "");
}

TEST(OptionFlagsTest, SetDefaultsResetsFlagsButKeepsDelimitersAndDictionary)
{
    OptionFlags flags;
    // Every value set here differs from its default, so a field the reset missed, or one it should
    // have left alone, shows.
    flags.sortKeywords = 0;
    flags.pageExtension = ".txt";
    flags.pageExtensionIndex = -1;
    flags.wordDelimiters = "|";
    flags.defaultDictionaryFile = "/d.txt";
    flags.setDefaults();
    EXPECT_EQ(flags.sortKeywords, 1);
    EXPECT_EQ(flags.pageExtension, ".htm");
    EXPECT_EQ(flags.pageExtensionIndex, 2);
    EXPECT_EQ(flags.wordDelimiters, "|");
    EXPECT_EQ(flags.defaultDictionaryFile, "/d.txt");
}

TEST(OptionFlagsTest, EveryCheckBoxFindsItsOwnFlag)
{
    OptionFlags flags;
    EXPECT_EQ(flagControls().size(), 18u);
    // Addresses are compared, not values: many flags hold the same 0 or 1, so equal values would
    // not prove that the right one was found.
    for (const FlagControl& control : flagControls())
        EXPECT_EQ(findFlag(flags, control.control), &(flags.*control.flag)) << control.control;
    EXPECT_EQ(findFlag(flags, "TagsOption_USE_META_TITLE"), nullptr);
}

TEST(OptionFlagsTest, FindFlagByName)
{
    OptionFlags flags;
    using F = OptionFlags;
    // Some names do not resemble their member: KeyWords_MinKeyWordMatches is the switch
    // removeRareKeywords, not the number minimumKeywordMatches.
    const std::pair<const char*, std::int16_t F::*> cases[] = {
        {"KeyWords_SortList", &F::sortKeywords},
        {"KeyWords_MinKeyWordMatches", &F::removeRareKeywords},
        {"KeyWords_MatchScanType", &F::matchUniqueWords},
        {"MetaTagEncodePref_SwapContentAndNameOrder", &F::swapContentAndNameOrder},
        {"HtmlDecodePref_IncludeALTTEXT", &F::includeAltText},
        {"ViewBody_ShowRAWBODY", &F::showRawBody},
        {"WordMatch_UnicodeWords", &F::unicodeWords},
    };
    for (const auto& [name, flag] : cases)
        EXPECT_EQ(findFlagByName(flags, name), &(flags.*flag)) << name;

    // Every flag is reachable by one name, and no two names share a flag.
    std::set<std::int16_t*> reached;
    for (const FlagControl& control : flagControls()) {
        std::string name(control.control);
        // Turns a control name into the short name by cutting its ending, so
        // "KeyWords_SortList_CheckBox" would become "KeyWords_SortList". The comparison heeds
        // case, which is why the differing spellings of the ending are listed one by one.
        for (const char* suffix : {"_CheckBox", "_CHeckBox", "_CheckBOx", "_Option"})
            if (name.ends_with(suffix))
                name.erase(name.size() - std::string_view(suffix).size());
        std::int16_t* found = findFlagByName(flags, name);
        EXPECT_EQ(found, &(flags.*control.flag)) << name;
        reached.insert(found);
    }
    // The set drops repeated pointers, so two names leading to one flag would make it smaller than
    // the table.
    EXPECT_EQ(reached.size(), flagControls().size());

    // An extra ending, other letter case and the name of a count are all refused; the lookup takes
    // exact names only.
    EXPECT_EQ(findFlagByName(flags, "KeyWords_SortList_Flag"), nullptr);
    EXPECT_EQ(findFlagByName(flags, "keywords_sortlist"), nullptr);
    EXPECT_EQ(findFlagByName(flags, "KeyWords_MinKeyWordMatches_Count"), nullptr);
}

TEST(OptionFlagsTest, MinimumMatchesEntries)
{
    const std::vector<std::string> entries = minimumMatchesEntries();
    ASSERT_EQ(entries.size(), 99u);
    // Entry i stands for i + 1 matches, so index 98 is 99. Only the first uses the singular, and
    // each text starts with a space.
    EXPECT_EQ(entries[0], " 1 Match");
    EXPECT_EQ(entries[1], " 2 Matches");
    EXPECT_EQ(entries[98], " 99 Matches");
}

} // namespace
} // namespace keyloom::base
