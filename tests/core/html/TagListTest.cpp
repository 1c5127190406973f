#include "html/TagList.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

TEST(TagListTest, KindsOfTheBuiltInTagsAnyCase)
{
    const TagList tags;
    EXPECT_EQ(tags.Tag_List_Count(), 7);
    EXPECT_EQ(tags.Scan_Tag_List("<meta"), 1);
    for (const char* name : {"<a", "<SCRIPT", "<Applet", "<?", "<?php", "<style"})
        EXPECT_EQ(tags.Scan_Tag_List(name), 2) << name;
}

TEST(TagListTest, OnlyWholeNamesMatch)
{
    const TagList tags;
    for (const char* name : {"<abbr", "<a1", "<scripts", "<scrip", "<img", "", "</a"})
        EXPECT_EQ(tags.Scan_Tag_List(name), 0) << name;
}

TEST(TagListTest, FirstEntryWinsWhenNamesRepeat)
{
    TagList tags;
    tags.Add_Tag_Ignore("<meta", 2);
    tags.Build_Tag_list();
    EXPECT_EQ(tags.Tag_List_Count(), 15);
    EXPECT_EQ(tags.Scan_Tag_List("<META"), 1);
    tags.Add_Tag_Ignore("<noscript", 2);
    EXPECT_EQ(tags.Scan_Tag_List("<NoScript"), 2);
}

} // namespace
} // namespace keyloom::html
