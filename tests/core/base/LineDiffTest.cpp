/*
 * Compares two texts line by line and checks the result in three forms: the unified diff as text,
 * the changed lines with their numbers, and the full list of lines. The texts are handed to
 * LineDiff's constructor, and the queries then read from that one object.
 */
#include "base/LineDiff.h"

#include <gtest/gtest.h>

namespace keyloom::base {
namespace {

TEST(LineDiffTest, UnifiedForm)
{
    struct Case {
        const char* name;
        std::string oldText;
        std::string newText;
        std::string unified;
    };
    const Case cases[] = {
        {"same", "a\nb\n", "a\nb\n", ""},
        {"one line changed", "a\nb\nc\n", "a\nB\nc\n", "--- o\n+++ n\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
        {"added at the start", "b\n", "a\nb\n", "--- o\n+++ n\n@@ -1 +1,2 @@\n+a\n b\n"},
        {"removed at the end", "a\nb\n", "a\n", "--- o\n+++ n\n@@ -1,2 +1 @@\n a\n-b\n"},
        {"carriage return stays in the line", "a\r\n", "a\n", "--- o\n+++ n\n@@ -1 +1 @@\n-a\r\n+a\n"},
        {"missing last line end", "a\nb", "a\nb\n",
         "--- o\n+++ n\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
        {"everything removed", "x\n", "", "--- o\n+++ n\n@@ -1 +0,0 @@\n-x\n"},
        {"from nothing", "", "x\n", "--- o\n+++ n\n@@ -0,0 +1 @@\n+x\n"},
        {"far apart changes make two hunks", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "0\n2\n3\n4\n5\n6\n7\n8\n9\n11\n",
         "--- o\n+++ n\n@@ -1,4 +1,4 @@\n-1\n+0\n 2\n 3\n 4\n@@ -7,4 +7,4 @@\n 7\n 8\n 9\n-10\n+11\n"},
        {"near changes share a hunk", "1\n2\n3\n4\n5\n", "0\n2\n3\n4\n6\n",
         "--- o\n+++ n\n@@ -1,5 +1,5 @@\n-1\n+0\n 2\n 3\n 4\n-5\n+6\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineDiff(c.oldText, c.newText).unified("o", "n", 3), c.unified) << c.name;
}

TEST(LineDiffTest, ChangedLinesCarryTheirNumbersOnBothSides)
{
    const LineDiff diff("<head>\n<title>A</title>\n<p>\n", "<head>\n<TITLE>B</TITLE>\n<META x>\n<p>\n");
    const std::vector<LineDiff::Line> changed = diff.changedLines();
    // The title line is replaced and one line is added after it, so one removal and two additions
    // are expected, the removal first. Each side counts for itself: 2 in the old text, 2 and 3 in
    // the new.
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].kind, LineDiff::Kind::Removed);
    EXPECT_EQ(changed[0].oldNumber, 2);
    EXPECT_EQ(changed[0].text, "<title>A</title>");
    EXPECT_EQ(changed[1].kind, LineDiff::Kind::Added);
    EXPECT_EQ(changed[1].newNumber, 2);
    EXPECT_EQ(changed[2].newNumber, 3);
    EXPECT_TRUE(diff.hasChanges());
    EXPECT_FALSE(LineDiff("x", "x").hasChanges());
}

// The shortest script keeps every line the texts share, even between many changes.
TEST(LineDiffTest, KeepsEverySharedLineOfALargeText)
{
    std::string oldText, newText;
    for (int i = 0; i < 20000; ++i) {
        oldText += std::to_string(i) + "\n";
        newText += (i % 100 == 0 ? "changed " : "") + std::to_string(i) + "\n";
    }
    const LineDiff diff(oldText, newText);
    // Every hundredth of 20000 lines differs, which makes 200 removed and 200 added. The full list
    // has these 400 and the 19800 shared lines, 20200 together.
    EXPECT_EQ(diff.changedLines().size(), 400u);
    EXPECT_EQ(diff.lines().size(), 20200u);
}

} // namespace
} // namespace keyloom::base
