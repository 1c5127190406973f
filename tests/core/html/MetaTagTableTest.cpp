/*
 * Pins the table of known meta tags: the order of its entries, the search keys built from each
 * name, and what setValue and the two clear methods touch. Other tests address entries by index,
 * so the order is part of the contract.
 */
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
    for (int i = 0; i < MetaTagTable::kEntryCount; ++i) {
        const MetaTagEntry& e = table.entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.name, names[i]);
        EXPECT_EQ(e.quotedKey, std::string("name=\"") + names[i] + "\"");
        EXPECT_EQ(e.plainKey, std::string("name=") + names[i]);
        // Entry 0, the page title, is the one entry not written as a META, because it goes out as
        // a TITLE tag.
        EXPECT_EQ(e.writeAsMeta, i == 0 ? 0 : 1);
        EXPECT_EQ(e.startPos, -1);
        EXPECT_EQ(table.indexOf(names[i]), i);
    }
}

TEST(MetaTagTableTest, LookupsAreExactAndCaseSensitive)
{
    MetaTagTable table;
    table.setValue("keywords", "a, b");
    table.setValue("Keywords", "ignored");
    table.setValue("unknown", "ignored");
    EXPECT_EQ(table.valueOf("keywords"), "a, b");
    EXPECT_EQ(table.valueOf("KEYWORDS"), "");
    EXPECT_EQ(table.indexOf("Keywords"), -1);
    EXPECT_EQ(table.valueOf("unknown"), "");
}

TEST(MetaTagTableTest, ClearingValuesOrPositions)
{
    MetaTagTable table;
    for (MetaTagEntry& e : table.entries) {
        e.value = "v";
        e.startPos = 3;
        e.endPos = 9;
    }
    table.clearPositions();
    EXPECT_EQ(table.entries[4].value, "v");
    EXPECT_EQ(table.entries[4].startPos, -1);
    EXPECT_EQ(table.entries[4].endPos, -1);
    // Positions are already -1 here, so one is set again to show that clearValues resets positions
    // as well as values.
    table.entries[4].startPos = 1;
    table.clearValues();
    EXPECT_EQ(table.entries[4].value, "");
    EXPECT_EQ(table.entries[4].startPos, -1);
    EXPECT_EQ(table.entries[4].name, "generator");
}

} // namespace
} // namespace keyloom::html
