#include "html/MetaTagTable.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

TEST(MetaTagTableTest, BuildGivesTheFifteenNamesWithKeysAndEncodeFlags)
{
    const MetaTagTable table;
    const char* names[] = {"pagetitle",     "description",  "abstract",  "keywords", "generator",
                           "progid",        "author",       "copyright", "rating",   "robots",
                           "revisit-after", "distribution", "expires",   "title",    "keyloom"};
    for (int i = 0; i < MetaTagTable::MetaTag_Table_Count; ++i) {
        const MetaTagEntry& e = table.entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.Name, names[i]);
        EXPECT_EQ(e.Name_Key_Quoted, std::string("name=\"") + names[i] + "\"");
        EXPECT_EQ(e.Name_Key_Plain, std::string("name=") + names[i]);
        EXPECT_EQ(e.Encode_Flag, i == 0 ? 0 : 1);
        EXPECT_EQ(e.Start_Pos, -1);
        EXPECT_EQ(table.MetaTag_Index(names[i]), i);
    }
}

TEST(MetaTagTableTest, LookupsAreExactAndCaseSensitive)
{
    MetaTagTable table;
    table.MetaTag_Set_Value("keywords", "a, b");
    table.MetaTag_Set_Value("Keywords", "ignored");
    table.MetaTag_Set_Value("unknown", "ignored");
    EXPECT_EQ(table.MetaTag_Get_Value("keywords"), "a, b");
    EXPECT_EQ(table.MetaTag_Get_Value("KEYWORDS"), "");
    EXPECT_EQ(table.MetaTag_Index("Keywords"), -1);
    EXPECT_EQ(table.MetaTag_Get_Value("unknown"), "");
}

TEST(MetaTagTableTest, ClearingValuesOrPositions)
{
    MetaTagTable table;
    for (MetaTagEntry& e : table.entries) {
        e.Value = "v";
        e.Start_Pos = 3;
        e.End_Pos = 9;
    }
    table.clearPositions();
    EXPECT_EQ(table.entries[4].Value, "v");
    EXPECT_EQ(table.entries[4].Start_Pos, -1);
    EXPECT_EQ(table.entries[4].End_Pos, -1);
    table.entries[4].Start_Pos = 1;
    table.MetaTag_Table_Clear_Values();
    EXPECT_EQ(table.entries[4].Value, "");
    EXPECT_EQ(table.entries[4].Start_Pos, -1);
    EXPECT_EQ(table.entries[4].Name, "generator");
}

} // namespace
} // namespace keyloom::html
