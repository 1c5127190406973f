/*
 * Checks that a tag name maps to its skip kind by whole name, in any case, with 0 for an unknown
 * name.
 */
#include "html/TagList.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

TEST(TagListTest, KindsOfTheBuiltInTagsAnyCase)
{
    const TagList tags;
    EXPECT_EQ(tags.tagCount(), 7);
    EXPECT_EQ(tags.skipKind("<meta"), 1);
    for (const char* name : {"<a", "<SCRIPT", "<Applet", "<?", "<?php", "<style"})
        EXPECT_EQ(tags.skipKind(name), 2) << name;
}

TEST(TagListTest, OnlyWholeNamesMatch)
{
    const TagList tags;
    for (const char* name : {"<abbr", "<a1", "<scripts", "<scrip", "<img", "", "</a"})
        EXPECT_EQ(tags.skipKind(name), 0) << name;
}

TEST(TagListTest, FirstEntryWinsWhenNamesRepeat)
{
    TagList tags;
    tags.addTag("<meta", 2);
    // This appends to the list and does not replace it, so 7 + 1 + 7 = 15 entries; the first meta
    // entry, of kind 1, still decides.
    tags.addBuiltInTags();
    EXPECT_EQ(tags.tagCount(), 15);
    EXPECT_EQ(tags.skipKind("<META"), 1);
    tags.addTag("<noscript", 2);
    EXPECT_EQ(tags.skipKind("<NoScript"), 2);
}

} // namespace
} // namespace keyloom::html
