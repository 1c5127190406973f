/*
 * Checks the text format that carries marked fields to a file and back. formatMetaTagList writes
 * one "name:value" line per marked field that still has text after trimming, with commas escaped
 * and line breaks turned into spaces. applyMetaTagList splits at line ends and colons, undoes the
 * escape and sets only fields that are marked in the target.
 */
#include "metatags/MetaTagListFile.h"

#include <gtest/gtest.h>

namespace keyloom::metatags {
namespace {

// Saving and loading both skip unmarked fields, so tests about the format itself start with every
// mark set.
MetaFields allMarked()
{
    MetaFields fields;
    fields.markAll();
    return fields;
}

TEST(MetaTagListFileTest, SavesMarkedNonEmptyFieldsTrimmedInFieldOrder)
{
    MetaFields fields;
    fields.changeField(10, "  30 days ");
    fields.changeField(1, "alpha, beta");
    fields.changeField(2, "   ");
    fields.changeField(6, "not marked");
    // Field 2 holds only spaces and field 0 nothing, so neither gets a line despite the mark.
    // Field 1 comes before field 10 although it was filled later.
    fields.marked[1] = fields.marked[2] = fields.marked[10] = fields.marked[0] = true;
    EXPECT_EQ(formatMetaTagList(fields), "description:alpha&coma& beta\r\nrevisit-after:30 days\r\n");
}

TEST(MetaTagListFileTest, NothingMarkedGivesAnEmptyList)
{
    MetaFields fields;
    fields.changeField(1, "text");
    EXPECT_EQ(formatMetaTagList(fields), "");
}

TEST(MetaTagListFileTest, ValuesWithColonsAndCommasSurviveARoundTrip)
{
    MetaFields saved = allMarked();
    // Only the first colon of a line separates name from value; the later ones in "Shop: open
    // 9:00" belong to the text. No value here has outer spaces, since trimming would make the
    // round trip unequal.
    saved.changeField(0, "Shop: open 9:00, closed Sundays");
    saved.changeField(3, "a,b,,c");
    saved.changeField(12, "1 March 2005");

    MetaFields loaded = allMarked();
    applyMetaTagList(formatMetaTagList(saved), loaded);
    EXPECT_EQ(loaded.text, saved.text);
    EXPECT_EQ(loaded.tooltip[0], tooltipText(saved.text[0].size()));
}

TEST(MetaTagListFileTest, ReadingRules)
{
    struct Case {
        const char* what;
        std::string file;
        std::string expectedDescription;
    };
    const Case cases[] = {
        {"lone CR ends a line", "author:x\rdescription:cr\r", "cr"},
        {"lone LF ends a line", "author:x\ndescription:lf\n", "lf"},
        {"no line end at the end", "description:last", "last"},
        {"value not trimmed", "description:  spaced  \r\n", "  spaced  "},
        {"typed escape reads as comma", "description:&coma&\r\n", ","},
        {"empty value", "description:\r\n", ""},
        {"last line of a name wins", "description:one\r\ndescription:two\r\n", "two"},
        {"name is case-sensitive", "Description:upper\r\n", "before"},
        {"line starting with a colon", ":description:x\r\n", "before"},
        {"line without a colon", "description\r\n", "before"},
        {"name of no editor field", "title:x\r\nkeyloom:y\r\n", "before"},
    };
    for (const Case& c : cases) {
        MetaFields fields = allMarked();
        // If "before" is still there afterwards, the line was ignored; an empty result means that
        // the line was applied with an empty value.
        fields.changeField(1, "before");
        applyMetaTagList(c.file, fields);
        EXPECT_EQ(fields.text[1], c.expectedDescription) << c.what;
    }
}

TEST(MetaTagListFileTest, OnlyMarkedFieldsAreSet)
{
    MetaFields fields;
    fields.changeField(6, "old author");
    fields.changeField(7, "old copyright");
    // Field 6 is named in the file but not marked, and field 7 is marked but not named, so both
    // must keep their text.
    fields.marked[7] = true;
    applyMetaTagList("author:new\r\nrobots:none\r\n", fields);
    EXPECT_EQ(fields.text[6], "old author");
    EXPECT_EQ(fields.text[7], "old copyright") << "a marked field the file does not name keeps its text";
    EXPECT_EQ(fields.text[9], "");

    MetaFields nothingMarked;
    applyMetaTagList("author:new\r\n", nothingMarked);
    EXPECT_EQ(nothingMarked.text[6], "");
    EXPECT_EQ(nothingMarked.tooltip[6], "");
}

TEST(MetaTagListFileTest, LargeAndBinaryFilesAreReadWithoutHarm)
{
    std::string file;
    for (int i = 0; i < 100000; ++i)
        file += "author:line " + std::to_string(i) + "\r\n";
    MetaFields fields = allMarked();
    applyMetaTagList(file, fields);
    // Every line names the same field, so the last of the 100000 wins.
    EXPECT_EQ(fields.text[6], "line 99999");

    std::string binary;
    // Since 131 is odd, each run of 256 steps yields every byte value once, including zero, colon
    // and both line end characters.
    for (int i = 0; i < 70000; ++i)
        binary += static_cast<char>((i * 131) % 256);
    // The length of 11 is given because the literal contains a zero byte and would otherwise be
    // cut there. The leading CR ends the binary line, so that "robots" starts a line of its own.
    binary += std::string("\rrobots:a\0b", 11);
    applyMetaTagList(binary, fields);
    EXPECT_EQ(fields.text[9], std::string("a\0b", 3));
}

TEST(MetaTagListFileTest, DialogAsksForTagFiles)
{
    using Kind = base::FileDialogRequest::Kind;
    const base::FileDialogRequest open = metaTagListDialog(Kind::Open);
    EXPECT_EQ(open.kind, Kind::Open);
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(open.filter, "Tag lists (*.tag)|*.tag|All files (*)|*|");
    EXPECT_EQ(open.filterIndex, 0);
    EXPECT_EQ(open.defaultExtension, ".tag");
    EXPECT_TRUE(open.fileMustExist);

    const base::FileDialogRequest save = metaTagListDialog(Kind::Save);
    EXPECT_EQ(save.kind, Kind::Save);
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.filter, open.filter);
}

} // namespace
} // namespace keyloom::metatags

namespace keyloom::metatags {
namespace {

// A value read from a page may hold line breaks; saved, each is one space, so
// the rest of the value cannot be read back as a field of its own.
TEST(MetaTagListFileTest, LineBreaksInAValueAreSavedAsSpaces)
{
    MetaFields saved = allMarked();
    saved.changeField(1, "x\r\nrobots:noindex");
    // A CR LF pair becomes one space, as in field 1, but two LFs in a row become two, hence the
    // double space before d.
    saved.changeField(3, "a\rb\nc\n\nd");
    EXPECT_EQ(formatMetaTagList(saved), "description:x robots:noindex\r\nkeywords:a b c  d\r\n");

    MetaFields loaded = allMarked();
    applyMetaTagList(formatMetaTagList(saved), loaded);
    EXPECT_EQ(loaded.text[1], "x robots:noindex");
    EXPECT_EQ(loaded.text[static_cast<std::size_t>(fieldIndex("robots"))], "");
}

} // namespace
} // namespace keyloom::metatags
