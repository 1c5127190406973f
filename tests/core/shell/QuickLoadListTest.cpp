/*
 * Checks the list of recently loaded pages, the captions made from their paths and the way both
 * reach the menu. addPath puts a page in front and moves the others down, while appendFromPrefs
 * fills slots from the front in the order given. Both stop counting at five, and showInMenu turns
 * the entries in use into numbered captions.
 */
#include "shell/QuickLoadList.h"

#include <gtest/gtest.h>

namespace keyloom::shell {
namespace {

// Pads "/pages/" with p and adds ".html" to reach exactly the given length, so 28 gives 7 + 16 + 5
// characters. The length must be at least 12, the size without padding; below 5 the unsigned
// subtraction would wrap round.
std::string pathOfLength(std::size_t length)
{
    std::string path = "/pages/";
    while (path.size() < length - 5)
        path += 'p';
    return path + ".html";
}

TEST(QuickLoadListTest, NewestComesFirstAndTheSixthPushesTheOldestOut)
{
    QuickLoadList list;
    for (int i = 1; i <= 6; ++i)
        list.addPath("/page" + std::to_string(i) + ".html");
    EXPECT_EQ(list.entryCount, 5);
    EXPECT_EQ(list.entries[0], "/page6.html");
    EXPECT_EQ(list.entries[4], "/page2.html");
    EXPECT_EQ(list.entries[5], "/page1.html") << "out of view, not gone from slot 5";
}

TEST(QuickLoadListTest, TheSamePageTwiceTakesTwoEntries)
{
    QuickLoadList list;
    list.addPath("/Same.HTML");
    list.addPath("/Same.HTML");
    EXPECT_EQ(list.entryCount, 2);
    EXPECT_EQ(list.entries[1], "/Same.HTML");
}

TEST(QuickLoadListTest, PreferencesFillSlotsInFileOrderUpToFive)
{
    QuickLoadList list;
    for (int i = 0; i < 7; ++i)
        list.appendFromPrefs("/p" + std::to_string(i));
    EXPECT_EQ(list.entryCount, 5);
    EXPECT_EQ(list.entries[0], "/p0");
    EXPECT_EQ(list.entries[4], "/p4");
    // Unlike addPath, which leaves a sixth path in slot 5, appending to a full list drops the
    // path.
    EXPECT_EQ(list.entries[5], "");
}

TEST(QuickLoadListTest, CaptionsShowShortPathsWholeAndShortenLongerOnes)
{
    const std::string path28 = pathOfLength(28);
    // Prefix, space and path make 3 + 1 + 28 = 32 characters, which just fits the maximum.
    EXPECT_EQ(clipFileName(path28, " 1:", 32), " 1: " + path28);
    EXPECT_EQ(clipFileName(path28, " 1:", 32).size(), 32u);

    const std::string path29 = pathOfLength(29);
    const std::string caption = clipFileName(path29, " 1:", 32);
    // One character more and the caption is shortened: the first two characters, "/...", then the
    // last 26. The result has 4 + 6 + 26 = 36 characters, so the maximum decides when to shorten
    // and does not cap the length.
    EXPECT_EQ(caption, " 1: /p/..." + path29.substr(3));
    EXPECT_EQ(caption.size(), 36u);
}

TEST(QuickLoadListTest, CaptionOfAnOddMaximumDoesNotFail)
{
    // The tail is the maximum less 6 characters: none for 3, and "ef" for 8. A maximum under 6
    // must not give a negative length, nor an empty path a read past its end.
    EXPECT_EQ(clipFileName("/abcdef", " 1:", 3), " 1: /a/...");
    EXPECT_EQ(clipFileName("/abcdef", " 1:", 8), " 1: /a/...ef");
    EXPECT_EQ(clipFileName("", "", 0), " /...");
}

TEST(QuickLoadListTest, MenuShowsTheEntriesInUse)
{
    QuickLoadList list;
    for (const char* path : {"/c.htm", "/b.htm", "/a.htm"})
        list.appendFromPrefs(path);
    QuickLoadList::MenuState menu;
    // Starting with all items visible shows that unused ones are actively hidden.
    menu.visible.fill(true);
    list.showInMenu(menu);
    EXPECT_TRUE(menu.separatorVisible);
    EXPECT_EQ(menu.visible, (std::array<bool, 5>{true, true, true, false, false}));
    EXPECT_EQ(menu.caption[0], " 1: /c.htm");
    EXPECT_EQ(menu.caption[2], " 3: /a.htm");
}

TEST(QuickLoadListTest, AnEmptyListLeavesTheMenuAsItIs)
{
    QuickLoadList list;
    QuickLoadList::MenuState menu;
    list.showInMenu(menu);
    EXPECT_FALSE(menu.separatorVisible);
    EXPECT_EQ(menu.visible, (std::array<bool, 5>{}));

    // Values set beforehand prove that an empty list returns without writing, rather than writing
    // the same defaults again.
    menu.caption[0] = "kept";
    menu.visible[0] = true;
    list.showInMenu(menu);
    EXPECT_EQ(menu.caption[0], "kept");
    EXPECT_TRUE(menu.visible[0]);
}

} // namespace
} // namespace keyloom::shell
