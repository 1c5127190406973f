/*
 * Checks the fixed choices behind the editor's drop-down lists and the helpers that turn a chosen
 * entry into field text. Numeric entries start with a space that belongs to the list, and the
 * helpers remove it.
 */
#include "metatags/Presets.h"

#include <gtest/gtest.h>

namespace keyloom::metatags {
namespace {

TEST(PresetsTest, ListsHoldTheirEntriesInOrder)
{
    EXPECT_EQ(ratingEntries(), (std::vector<std::string>{"general", "14 years", "mature", "restricted"}));
    ASSERT_EQ(robotsEntries().size(), 7u);
    EXPECT_EQ(robotsEntries()[3], "index,follow");
    EXPECT_EQ(robotsEntries()[6], "noindex,follow");
    EXPECT_EQ(distributionEntries(), (std::vector<std::string>{"global", "local", "iu"}));
    EXPECT_EQ(fileExtensionEntries(), (std::vector<std::string>{".html", ".htm", ".txt"}));
    EXPECT_EQ(kPresetInitialText, "Select");
}

TEST(PresetsTest, NumberListsCarryALeadingSpace)
{
    ASSERT_EQ(revisitAfterEntries().size(), 10u);
    EXPECT_EQ(revisitAfterEntries().front(), " 10 days");
    EXPECT_EQ(revisitAfterEntries().back(), " 100 days");
    ASSERT_EQ(dayEntries().size(), 31u);
    EXPECT_EQ(dayEntries().front(), " 1");
    EXPECT_EQ(dayEntries().back(), " 31");
    ASSERT_EQ(monthEntries().size(), 12u);
    EXPECT_EQ(monthEntries()[2], "March");
    // Both ends are included: 2001 to 2101 gives 101 entries.
    ASSERT_EQ(yearEntries().size(), 101u);
    EXPECT_EQ(yearEntries().front(), " 2001");
    EXPECT_EQ(yearEntries().back(), " 2101");
}

TEST(PresetsTest, RevisitFieldTextDropsTheLeadingSpace)
{
    EXPECT_EQ(revisitAfterFieldText(revisitAfterEntries().back()), "100 days");
    // Typed text is trimmed at both ends as well, not just of the list's one leading space.
    EXPECT_EQ(revisitAfterFieldText("  typed  "), "typed");
}

TEST(PresetsTest, ExpiryDateText)
{
    EXPECT_EQ(expiryDateText(" 1", "March", " 2005"), "1 March 2005");
    // The parts are joined without a calendar check, so 31 February passes through.
    EXPECT_EQ(expiryDateText(" 31", "February", " 2101"), "31 February 2101");
    // The two separating spaces remain even when all parts are empty.
    EXPECT_EQ(expiryDateText("", "", ""), "  ");
    EXPECT_EQ(expiryDateText("", " May ", ""), "  May  ") << "the month stays as the list holds it";
}

} // namespace
} // namespace keyloom::metatags
