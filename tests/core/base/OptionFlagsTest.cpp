#include "base/OptionFlags.h"

#include "words/CharTables.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(flags.showChangesBeforeSaving, 1);
    EXPECT_EQ(flags.keepBackupWhenSaving, 0);
    EXPECT_EQ(flags.unicodeWords, 0);
    EXPECT_EQ(flags.includeAuditInReport, 0);
    EXPECT_EQ(flags.auditRules, "");
    EXPECT_EQ(flags.wordDelimiters, base::defaultWordDelimiters());
    EXPECT_EQ(flags.pageExtension, ".htm");
    EXPECT_EQ(flags.pageExtensionIndex, 2);
    EXPECT_EQ(flags.defaultDictionaryFile, "");
}

TEST(OptionFlagsTest, SetDefaultsResetsFlagsButKeepsDelimitersAndDictionary)
{
    OptionFlags flags;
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
