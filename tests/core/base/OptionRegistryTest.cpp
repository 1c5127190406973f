/*
 * Checks the table of options: names, keys and flag members occur once, the lookups by set name,
 * control and flag member lead to the same entry, and resetting through the entries restores the
 * defaults. An entry leaves a name empty where it has none of that kind. The expected counts are
 * exact, so adding or removing an option means changing them too.
 */
#include "base/OptionRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace keyloom::base {
namespace {

using F = OptionFlags;

TEST(OptionRegistryTest, EveryNameAndMemberIsTakenOnce)
{
    std::set<std::string_view> setNames, controls, keys;
    std::set<int> lines;
    OptionFlags instance;
    // Pointers to members have no order a set could use, so each is applied to the one instance
    // and the addresses of the bools are compared instead.
    std::set<bool*> flags;
    for (const Option& option : options()) {
        // Several entries may lack the same name, so empty ones are left out. For the others
        // insert gives false on a repeat.
        if (!option.setName.empty()) {
            EXPECT_TRUE(setNames.insert(option.setName).second) << option.setName;
        }
        if (!option.control.empty()) {
            EXPECT_TRUE(controls.insert(option.control).second) << option.control;
        }
        if (!option.preferences.key.empty()) {
            EXPECT_TRUE(keys.insert(option.preferences.key).second) << option.preferences.key;
            EXPECT_TRUE(lines.insert(option.preferences.order).second) << option.preferences.key;
        }
        if (option.flag()) {
            EXPECT_TRUE(flags.insert(&(instance.*option.flag())).second) << option.caption;
            // Every flag is a check box of the window, with its caption.
            EXPECT_FALSE(option.control.empty()) << option.setName;
            EXPECT_FALSE(option.caption.empty()) << option.control;
            EXPECT_FALSE(option.effect.empty()) << option.control;
        } else {
            // An entry without a flag can be reached by its preferences key only.
            EXPECT_TRUE(option.setName.empty() && option.control.empty()) << option.preferences.key;
        }
    }
    EXPECT_EQ(setNames.size(), 21u) << "the command line's --set names";
    EXPECT_EQ(flags.size(), 23u) << "the 21 and the two saving preferences";
    // That this equals the number of flags is chance: showRawBody has no key, so at least one key
    // belongs to an entry without a flag.
    EXPECT_EQ(keys.size(), 23u) << "the option lines of the preferences file";
}

TEST(OptionRegistryTest, OptionsAreFoundByEachOfTheirNames)
{
    struct Case {
        std::string_view setName, control, key;
        bool F::*flag;
    };
    const Case cases[] = {
        {"KeyWords_SortList", "KeyWords_SortList", "Keywords_Sorted", &F::sortKeywords},
        {"KeyWords_MinKeyWordMatches", "KeyWords_MinKeyWordMatches_Option", "Keywords_MinMatches",
         &F::removeRareKeywords},
        {"KeyWords_MatchScanType", "KeyWords_MatchScanType_CheckBOx", "Keywords_MatchingType", &F::matchUniqueWords},
        {"ViewBody_ShowRAWBODY", "ViewBody_ShowRAWBODY_CHeckBox", "", &F::showRawBody},
        {"WordMatch_UnicodeWords", "WordMatch_UnicodeWords_CheckBox", "WordMatch_UnicodeWords", &F::unicodeWords},
        {"", "SavePref_KeepBackupWhenSaving_CheckBox", "KeepBackupWhenSaving", &F::keepBackupWhenSaving},
    };
    for (const Case& c : cases) {
        const Option* option = optionOfFlag(c.flag);
        ASSERT_NE(option, nullptr) << c.control;
        // Pointers are compared, not contents: each lookup must give the very same entry.
        EXPECT_EQ(optionByControl(c.control), option) << c.control;
        EXPECT_EQ(option->setName, c.setName);
        EXPECT_EQ(option->preferences.key, c.key);
        if (!c.setName.empty()) {
            EXPECT_EQ(optionBySetName(c.setName), option);
        }
    }
}

TEST(OptionRegistryTest, AnUnknownNameFindsNothing)
{
    // Names match whole, with case and spaces, and only as their own kind: a control's name or a
    // preferences key is no set name. The empty name must find nothing although some entries have
    // an empty one.
    for (std::string_view name :
         {"", "KeyWords_SortList_Flag", "keywords_sortlist", "KeyWords_MinKeyWordMatches_Option", "Keywords_Sorted",
          "TagsOption_USE_META_TITLE", " KeyWords_SortList"})
        EXPECT_EQ(optionBySetName(name), nullptr) << name;
    for (std::string_view control : {"", "KeyWords_MinKeyWordMatches", "TagsOption_USE_META_TITLE", "Keywords_Sorted"})
        EXPECT_EQ(optionByControl(control), nullptr) << control;
    // Entries without a flag must not match a null member.
    EXPECT_EQ(optionOfFlag(nullptr), nullptr);
}

TEST(OptionRegistryTest, ResetAndIsDefaultFollowTheRegistry)
{
    OptionFlags flags;
    for (const Option& option : options())
        EXPECT_TRUE(option.isDefault(flags)) << option.preferences.key << option.setName;

    const Option& sort = *optionOfFlag(&F::sortKeywords);
    EXPECT_TRUE(sort.defaultFlag());
    flags.sortKeywords = false;
    EXPECT_FALSE(sort.isDefault(flags));
    sort.reset(flags);
    EXPECT_TRUE(flags.sortKeywords);

    flags.minimumKeywordMatches = 7;
    flags.wordDelimiters = "|";
    // Unlike setDefaults, a reset through the entries also puts the word delimiters back.
    for (const Option& option : options())
        option.reset(flags);
    EXPECT_EQ(flags.minimumKeywordMatches, 1);
    EXPECT_EQ(flags.wordDelimiters, defaultWordDelimiters());
}

} // namespace
} // namespace keyloom::base
