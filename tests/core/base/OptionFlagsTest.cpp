/*
 * Checks the values a new option struct starts with, which of them setDefaults puts back, and the
 * texts of the list of minimum match counts. The defaults are written out here, all but the word
 * delimiters, which are compared with the shared default, so changing a default means changing it
 * here as well.
 */
#include "base/OptionFlags.h"

#include "words/CharTables.h"

#include <gtest/gtest.h>

namespace keyloom::base {
namespace {

TEST(OptionFlagsTest, DefaultsAreTheStartUpValues)
{
    const OptionFlags flags;
    EXPECT_FALSE(flags.wordsIgnoreCase);
    EXPECT_TRUE(flags.ignoreAlphanumericWords);
    EXPECT_TRUE(flags.disablePartKeywordMatches);
    EXPECT_TRUE(flags.sortKeywords);
    EXPECT_TRUE(flags.removeDuplicateKeywords);
    EXPECT_TRUE(flags.keywordsIgnoreCase);
    EXPECT_FALSE(flags.removeRareKeywords);
    EXPECT_EQ(flags.minimumKeywordMatches, 1);
    EXPECT_TRUE(flags.matchUniqueWords);
    EXPECT_TRUE(flags.includeTitleWithBody);
    EXPECT_TRUE(flags.includeAltText);
    EXPECT_TRUE(flags.includeBodyText);
    EXPECT_FALSE(flags.includeDescriptionWithBody);
    EXPECT_FALSE(flags.swapContentAndNameOrder);
    EXPECT_TRUE(flags.separateKeywordsWithCommaSpace);
    EXPECT_FALSE(flags.reportWordCount);
    EXPECT_FALSE(flags.showRawBody);
    EXPECT_TRUE(flags.showChangesBeforeSaving);
    EXPECT_FALSE(flags.keepBackupWhenSaving);
    EXPECT_FALSE(flags.unicodeWords);
    EXPECT_FALSE(flags.includeAuditInReport);
    EXPECT_EQ(flags.auditRules, "");
    EXPECT_EQ(flags.wordDelimiters, base::defaultWordDelimiters());
    EXPECT_EQ(flags.pageExtension, ".htm");
    EXPECT_EQ(flags.pageExtensionIndex, 2);
    EXPECT_EQ(flags.defaultDictionaryFile, "");
}

TEST(OptionFlagsTest, SetDefaultsResetsFlagsButKeepsDelimitersAndDictionary)
{
    // Each field touched here first gets a value unlike its default, so a reset that skips a flag
    // or the extension shows, and so does one that overwrites the two strings meant to survive it.
    OptionFlags flags;
    flags.sortKeywords = false;
    flags.pageExtension = ".txt";
    flags.pageExtensionIndex = -1;
    flags.wordDelimiters = "|";
    flags.defaultDictionaryFile = "/d.txt";
    flags.setDefaults();
    EXPECT_TRUE(flags.sortKeywords);
    EXPECT_EQ(flags.pageExtension, ".htm");
    EXPECT_EQ(flags.pageExtensionIndex, 2);
    EXPECT_EQ(flags.wordDelimiters, "|");
    EXPECT_EQ(flags.defaultDictionaryFile, "/d.txt");
}

TEST(OptionFlagsTest, MinimumMatchesEntries)
{
    // Entry i stands for a minimum of i + 1: entry 0 is 1, the one in the singular, and entry 98
    // is 99.
    const std::vector<std::string> entries = minimumMatchesEntries();
    ASSERT_EQ(entries.size(), 99u);
    EXPECT_EQ(entries[0], " 1 Match");
    EXPECT_EQ(entries[1], " 2 Matches");
    EXPECT_EQ(entries[98], " 99 Matches");
}

} // namespace
} // namespace keyloom::base
