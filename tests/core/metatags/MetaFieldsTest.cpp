/*
 * Exercises the editor's fields, which are kept as parallel arrays of text, tooltip and mark under
 * one index, with the field table linking each index to a name and label. The main rule checked is
 * when an empty field has a tooltip: an edit or a clear of filled text reports a length of 0,
 * while a page fill or updateTooltip leaves the tooltip blank. Marks only select what clearMarked
 * empties.
 */
#include "metatags/MetaFields.h"

#include <gtest/gtest.h>

namespace keyloom::metatags {
namespace {

// Values by field index. Index 3 holds text that a fill must replace with the joined keyword list,
// and index 2 is empty so that the tooltip rule can be seen.
std::array<std::string, kFieldCount> pageValues()
{
    return {"Home", "A page", "", "raw,keywords", "", "", "Ann", "", "general", "", "", "", ""};
}

TEST(MetaFieldsTest, FieldTableNamesTheThirteenFieldsInTabOrder)
{
    const auto& fields = fieldTable();
    EXPECT_EQ(fields[0].name, "pagetitle");
    EXPECT_EQ(fields[0].label, "Page Title");
    EXPECT_EQ(fields[5].name, "progid");
    EXPECT_EQ(fields[5].label, "Program ID");
    EXPECT_EQ(fields[10].name, "revisit-after");
    EXPECT_EQ(fields[10].label, "Revisit After");
    EXPECT_EQ(fields[12].name, "expires");
    // Looking up each name must lead back to its own index, which also rules out duplicate names.
    for (int i = 0; i < kFieldCount; ++i)
        EXPECT_EQ(fieldIndex(fields[static_cast<std::size_t>(i)].name), i);
}

TEST(MetaFieldsTest, FieldIndexIsExactAndKnowsOnlyEditorFields)
{
    // The match is case-sensitive, and the page title answers to "pagetitle", not "title".
    EXPECT_EQ(fieldIndex("keywords"), 3);
    EXPECT_EQ(fieldIndex("Keywords"), -1);
    EXPECT_EQ(fieldIndex("title"), -1);
    EXPECT_EQ(fieldIndex("keyloom"), -1);
    EXPECT_EQ(fieldIndex(""), -1);
}

TEST(MetaFieldsTest, ChangeHandlerAlwaysShowsTheLength)
{
    MetaFields fields;
    fields.changeField(1, "twelve chars");
    EXPECT_EQ(fields.text[1], "twelve chars");
    EXPECT_EQ(fields.tooltip[1], "This Field is 12 Characters Long");
    fields.changeField(1, "");
    EXPECT_EQ(fields.tooltip[1], "This Field is 0 Characters Long");
}

TEST(MetaFieldsTest, ToolTipOfAnEmptyFieldIsEmpty)
{
    MetaFields fields;
    // The edit leaves a tooltip of 0 characters, and the explicit update then blanks it.
    fields.changeField(2, "");
    fields.updateTooltip(2);
    EXPECT_EQ(fields.tooltip[2], "");
    // Writing to the text directly does not refresh the tooltip, so updateTooltip has to follow.
    fields.text[2] = "abc";
    fields.updateTooltip(2);
    EXPECT_EQ(fields.tooltip[2], "This Field is 3 Characters Long");
}

TEST(MetaFieldsTest, PageFillTakesValuesAndPutsTheKeywordListIntoFieldThree)
{
    MetaFields fields;
    fields.changeField(2, "old");
    fields.fillFromPage(pageValues(), {"alpha", "beta"}, false);
    EXPECT_EQ(fields.text[0], "Home");
    EXPECT_EQ(fields.tooltip[0], "This Field is 4 Characters Long");
    EXPECT_EQ(fields.text[2], "");
    EXPECT_EQ(fields.tooltip[2], "") << "an emptied field has no tooltip after a fill";
    EXPECT_EQ(fields.text[3], "alpha,beta");
    // Measured on the joined list, separator included: 5 + 1 + 4 = 10.
    EXPECT_EQ(fields.tooltip[3], "This Field is 10 Characters Long");
    EXPECT_EQ(fields.tooltip[12], "");
}

TEST(MetaFieldsTest, KeywordsAreJoinedWithEitherSeparator)
{
    struct Case {
        std::vector<std::string> keywords;
        bool useComaSpace;
        std::string expected;
    };
    const Case cases[] = {
        {{}, false, ""},
        {{}, true, ""},
        {{"solo"}, true, "solo"},
        {{"a", "b", "c"}, false, "a,b,c"},
        {{"a", "b", "c"}, true, "a, b, c"},
    };
    for (const Case& c : cases) {
        MetaFields fields;
        fields.fillFromPage(pageValues(), c.keywords, c.useComaSpace);
        EXPECT_EQ(fields.text[3], c.expected);
        // The separator's space counts too: "a, b, c" is 7 characters long, "a,b,c" is 5.
        EXPECT_EQ(fields.tooltip[3], c.expected.empty() ? "" : tooltipText(c.expected.size()));
    }
}

TEST(MetaFieldsTest, ClearAllShowsZeroLengthOnFieldsThatHadText)
{
    MetaFields fields;
    fields.fillFromPage(pageValues(), {"k"}, true);
    fields.clearAll();
    for (std::size_t i = 0; i < fields.text.size(); ++i)
        EXPECT_EQ(fields.text[i], "");
    EXPECT_EQ(fields.tooltip[0], "This Field is 0 Characters Long");
    EXPECT_EQ(fields.tooltip[3], "This Field is 0 Characters Long");
    EXPECT_EQ(fields.tooltip[2], "") << "a field that was empty does not change";
}

TEST(MetaFieldsTest, ClearMarkedTouchesOnlyMarkedFields)
{
    MetaFields fields;
    fields.fillFromPage(pageValues(), {"k"}, true);
    // A full copy taken before the call shows that clearing with nothing marked alters neither
    // texts nor tooltips.
    const MetaFields before = fields;
    fields.clearMarked();
    EXPECT_EQ(fields.text, before.text);
    EXPECT_EQ(fields.tooltip, before.tooltip);

    fields.marked[0] = true;
    fields.marked[6] = true;
    fields.clearMarked();
    EXPECT_EQ(fields.text[0], "");
    EXPECT_EQ(fields.text[6], "");
    EXPECT_EQ(fields.text[1], "A page");
}

TEST(MetaFieldsTest, MarkAndUnmarkAllChangeOnlyMarks)
{
    MetaFields fields;
    // The surrounding spaces would reveal trimming or any other rewriting of the text while marks
    // change.
    fields.changeField(4, "  spaced  ");
    fields.markAll();
    for (bool mark : fields.marked)
        EXPECT_TRUE(mark);
    fields.unmarkAll();
    for (bool mark : fields.marked)
        EXPECT_FALSE(mark);
    EXPECT_EQ(fields.text[4], "  spaced  ");
}

} // namespace
} // namespace keyloom::metatags
