/*
 * Checks the text format in which field values are saved and loaded, one "name:value" line per
 * field, along with the file dialog that asks for such files. Saving goes through formatFieldList,
 * which trims, escapes commas, flattens line breaks and leaves out blank fields; loading goes
 * through readFieldList, which returns the recognised lines in file order. The format uses list
 * names, which contain no colon, because the first colon on a line ends the name.
 */
#include "metatags/MetaTagListFile.h"

#include <gtest/gtest.h>

#include <map>

namespace keyloom::metatags {
namespace {

// For names known to be in the field table only, as the lookup result is dereferenced without a
// check.
FieldId named(std::string_view name) { return *fieldNamed(name); }

// What applying the lines in order leaves in each field they name.
std::map<std::string, std::string> applied(std::string_view file)
{
    // Later lines overwrite earlier ones for the same field, so the last value wins here just as
    // it would when applied one by one.
    std::map<std::string, std::string> texts;
    for (const FieldText& line : readFieldList(file))
        texts[std::string(fieldOf(line.field).name)] = line.text;
    return texts;
}

TEST(MetaTagListFileTest, SavesNonEmptyFieldsTrimmedUnderTheirListNames)
{
    const std::vector<FieldText> fields = {
        {named("pagetitle"), "   "},
        {named("description"), "alpha, beta"},
        {named("revisit-after"), "  30 days "},
        {named("canonical"), "https://a.example/?a=1,b=2"},
        {named("og:title"), " Oak & Ash "},
    };
    // The title of three spaces trims to nothing and gets no line. Commas turn into &coma&, while
    // the plain ampersands in the address and in "Oak & Ash" stay as they are.
    EXPECT_EQ(formatFieldList(fields), "description:alpha&coma& beta\r\nrevisit-after:30 days\r\n"
                                       "canonical:https://a.example/?a=1&coma&b=2\r\nog_title:Oak & Ash\r\n");
    EXPECT_EQ(formatFieldList({}), "");
}

TEST(MetaTagListFileTest, ValuesWithColonsAndCommasSurviveARoundTrip)
{
    // The colons inside "Shop: open 9:00" survive because only the first one on the line separates
    // name from value; the empty item in "a,b,,c" survives as two escapes in a row.
    const std::vector<FieldText> saved = {
        {named("pagetitle"), "Shop: open 9:00, closed Sundays"},
        {named("keywords"), "a,b,,c"},
        {named("expires"), "1 March 2005"},
        {named("og:description"), "Tables: oak, ash"},
    };
    const std::vector<FieldText> loaded = readFieldList(formatFieldList(saved));
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded[i].field, saved[i].field);
        EXPECT_EQ(loaded[i].text, saved[i].text);
    }
}

TEST(MetaTagListFileTest, ReadingRules)
{
    struct Case {
        const char* what;
        std::string file;
        const char* field;
        std::string expected; // "-" when the file sets no such field
    };
    // Reading undoes only the comma escape and keeps spaces, so trimming belongs to saving. Lines
    // with no known name before a colon are skipped without an error.
    const Case cases[] = {
        {"lone CR ends a line", "author:x\rdescription:cr\r", "description", "cr"},
        {"lone LF ends a line", "author:x\ndescription:lf\n", "description", "lf"},
        {"no line end at the end", "description:last", "description", "last"},
        {"value not trimmed", "description:  spaced  \r\n", "description", "  spaced  "},
        {"typed escape reads as comma", "description:&coma&\r\n", "description", ","},
        {"empty value", "description:\r\n", "description", ""},
        {"last line of a name wins", "description:one\r\ndescription:two\r\n", "description", "two"},
        {"name is case-sensitive", "Description:upper\r\n", "description", "-"},
        {"line starting with a colon", ":description:x\r\n", "description", "-"},
        {"line without a colon", "description\r\n", "description", "-"},
        {"name of no field", "title:x\r\nkeyloom:y\r\n", "description", "-"},
        {"a head field under its list name", "og_title:Oak\r\n", "og:title", "Oak"},
        {"a head field under its tag's name is no field", "og:title:x\r\n", "og:title", "-"},
        {"a head field's comma", "canonical:/a?b=1&coma&c=2\r\n", "canonical", "/a?b=1,c=2"},
    };
    for (const Case& c : cases) {
        const auto texts = applied(c.file);
        const auto found = texts.find(c.field);
        // The dash keeps a field that was not set apart from one set to an empty value, which the
        // "empty value" case expects as "".
        EXPECT_EQ(found == texts.end() ? std::string("-") : found->second, c.expected) << c.what;
    }
}

TEST(MetaTagListFileTest, LargeAndBinaryFilesAreReadWithoutHarm)
{
    std::string file;
    for (int i = 0; i < 100000; ++i)
        file += "author:line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(applied(file)["author"], "line 99999");

    std::string binary;
    // 131 is odd, so the product modulo 256 runs through all 256 byte values in each 256 steps,
    // line ends, colons and nulls among them.
    for (int i = 0; i < 70000; ++i)
        binary += static_cast<char>((i * 131) % 256);
    // The leading CR closes whatever line the binary data left open. The explicit length of 11 is
    // needed because the text holds a null, at which a plain C string would end.
    binary += std::string("\rrobots:a\0b", 11);
    EXPECT_EQ(applied(binary)["robots"], std::string("a\0b", 3));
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
    // Both dialogs offer the same file types, so a list saved through one shows up in the other.
    EXPECT_EQ(save.filter, open.filter);
}

// A value read from a page may hold line breaks; saved, each is one space, so
// the rest of the value cannot be read back as a field of its own. The head
// fields are saved so too (their values come from the page as well).
TEST(MetaTagListFileTest, LineBreaksInAValueAreSavedAsSpaces)
{
    // CR LF counts as one break and becomes one space, but two LFs in a row become two, as in "c
    // d".
    const std::vector<FieldText> saved = {
        {named("description"), "x\r\nrobots:noindex"},
        {named("keywords"), "a\rb\nc\n\nd"},
        {named("og:title"), "Oak\nog_image:/evil.png"},
    };
    const std::string file = formatFieldList(saved);
    EXPECT_EQ(file, "description:x robots:noindex\r\nkeywords:a b c  d\r\nog_title:Oak og_image:/evil.png\r\n");

    const auto texts = applied(file);
    EXPECT_EQ(texts.at("description"), "x robots:noindex");
    EXPECT_EQ(texts.at("og:title"), "Oak og_image:/evil.png");
    EXPECT_EQ(texts.count("robots"), 0U);
    EXPECT_EQ(texts.count("og:image"), 0U);
}

} // namespace
} // namespace keyloom::metatags
