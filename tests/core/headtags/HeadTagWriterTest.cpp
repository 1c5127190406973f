/*
 * Checks how head tags are read from a page and how edits to them are written back with the rest
 * of the page left as it was. Edits are held by field index: a field not set is left alone, one
 * set to text is changed in place or added, and one set to an empty string is removed. New tags go
 * in at an offset the caller gives, the end of the classic block. A change of charset is
 * different, since it converts the bytes of the whole page and can be refused.
 */
#include "headtags/HeadTagWriter.h"

#include "headtags/HeadTagNames.h"
#include "headtags/HeadTagReader.h"
#include "metatags/MetaFields.h"

#include <gtest/gtest.h>

#include <string>

using namespace keyloom::headtags;
using namespace std::string_literals;

namespace {

// `before` marks the end of the classic block with "|"; the mark is not part of the page.
std::string applyOne(std::string_view name, const std::string& before, const std::string& value)
{
    // The mark must be in the string, since erase throws when find has found nothing. Once the
    // character is gone, the same offset points at what followed it, which is where a new tag is
    // inserted.
    const std::size_t mark = before.find('|');
    std::string page = before;
    page.erase(mark, 1);
    HeadEdits edits;
    // An empty value is still an edit and asks for the tag to be removed; the other fields stay
    // unset and are not touched.
    edits[static_cast<std::size_t>(headFieldIndex(name))] = value;
    return applyHeadEdits(page, mark, edits);
}

// One edit of one field: before carries the insertion mark, and after is the whole page expected,
// so a stray change anywhere in it fails the case.
struct RebuildCase {
    const char* what;
    const char* field;
    const char* before;
    const char* value;
    const char* after;
};

// An added tag is followed by CR LF, while a changed one keeps its place, its other attributes and
// their spelling, and only the value is rewritten, in double quotes. A cleared tag takes its line
// along, indent and line break included, if nothing else stands on it; between x and y only the
// tag goes. With class= left empty, lang is put before it, because text placed after the equals
// sign would be read as the value of class. A page without an html tag gets no lang at all.
const RebuildCase kCases[] = {
    // og:title, a property= tag
    {"absent", "og:title", "<head>|</head>", "New", "<head><meta property=\"og:title\" content=\"New\">\r\n</head>"},
    {"present", "og:title", "<head>|\n<meta property=\"og:title\" content=\"Old\">\n</head>", "New",
     "<head>\n<meta property=\"og:title\" content=\"New\">\n</head>"},
    {"twice: the first", "og:title", "<head>|<meta property=og:title content=A><meta property=og:title content=B>",
     "New", "<head><meta property=og:title content=\"New\"><meta property=og:title content=B>"},
    {"in a comment", "og:title", "<head>|<!-- <meta property=\"og:title\" content=\"Old\"> --></head>", "New",
     "<head><meta property=\"og:title\" content=\"New\">\r\n<!-- <meta property=\"og:title\" content=\"Old\"> "
     "--></head>"},
    {"other attributes", "og:title", "<head>|<META data-x='1' PROPERTY=\"og:title\" Content='Old' id=t/>", "New",
     "<head><META data-x='1' PROPERTY=\"og:title\" Content=\"New\" id=t/>"},
    {"no content attribute", "og:title", "<head>|<meta property=\"og:title\" />", "New",
     "<head><meta property=\"og:title\" content=\"New\" />"},
    {"no head", "og:title", "|<p>text</p>", "New", "<meta property=\"og:title\" content=\"New\">\r\n<p>text</p>"},
    {"cleared: its line goes", "og:title", "<head>|\r\n  <meta property=\"og:title\" content=\"Old\">\r\n</head>", "",
     "<head>\r\n</head>"},
    {"cleared amid text: the tag goes", "og:title", "<head>|x<meta property=\"og:title\" content=\"Old\">y", "",
     "<head>xy"},
    {"cleared and absent", "og:title", "<head>|</head>", "", "<head></head>"},
    // twitter:card, a name= tag (property= read too)
    {"absent", "twitter:card", "<head>|</head>", "summary",
     "<head><meta name=\"twitter:card\" content=\"summary\">\r\n</head>"},
    {"under property=", "twitter:card", "<head>|<meta property=\"twitter:card\" content=\"app\">", "summary",
     "<head><meta property=\"twitter:card\" content=\"summary\">"},
    {"in the body: the head's is added", "twitter:card", "<head>|</head><body><meta name=twitter:card content=x>",
     "app", "<head><meta name=\"twitter:card\" content=\"app\">\r\n</head><body><meta name=twitter:card content=x>"},
    {"in a script", "twitter:card", "<head>|<script>'<meta name=\"twitter:card\" content=\"x\">'</script>", "app",
     "<head><meta name=\"twitter:card\" content=\"app\">\r\n<script>'<meta name=\"twitter:card\" "
     "content=\"x\">'</script>"},
    // canonical, a link
    {"absent", "canonical", "<head>|</head>", "https://a.example/x?a=1&b=2",
     "<head><link rel=\"canonical\" href=\"https://a.example/x?a=1&amp;b=2\">\r\n</head>"},
    {"present", "canonical", "<head>|<link href='/old' rel=\"Canonical\">", "/new",
     "<head><link href=\"/new\" rel=\"Canonical\">"},
    {"other link kept", "canonical", "<head>|<link rel=\"stylesheet\" href=\"s.css\">", "/new",
     "<head><link rel=\"canonical\" href=\"/new\">\r\n<link rel=\"stylesheet\" href=\"s.css\">"},
    // viewport
    {"present", "viewport", "<head>|<meta name=viewport content=\"width=800\">", "width=device-width, initial-scale=1",
     "<head><meta name=viewport content=\"width=device-width, initial-scale=1\">"},
    // lang on the html tag
    {"absent", "lang", "<html>\n<head>|</head>", "fr", "<html lang=\"fr\">\n<head></head>"},
    {"odd quoting", "lang", "<HTML LANG='en' class=a>|", "fr", "<HTML LANG=\"fr\" class=a>"},
    {"unquoted", "lang", "<html lang=en>|", "de-CH", "<html lang=\"de-CH\">"},
    {"bare name", "lang", "<html lang>|", "fr", "<html lang=\"fr\">"},
    {"after an empty unquoted value", "lang", "<html class=>|", "fr", "<html lang=\"fr\" class=>"},
    {"after other attributes", "lang", "<html\nclass=\"x\">|", "fr", "<html\nclass=\"x\" lang=\"fr\">"},
    {"cleared", "lang", "<html class=\"x\" lang=\"en\">|", "", "<html class=\"x\">"},
    {"no html tag: nothing", "lang", "<head>|</head>", "fr", "<head></head>"},
    {"in a comment", "lang", "<!--<html lang=en>--><html>|", "fr", "<!--<html lang=en>--><html lang=\"fr\">"},
    // charset
    {"absent", "charset", "<head>|</head>", "utf-8", "<head><meta charset=\"utf-8\">\r\n</head>"},
    {"present", "charset", "<meta charset=iso-8859-1><head>|", "utf-8", "<meta charset=\"utf-8\"><head>"},
    {"in a Content-Type declaration", "charset",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">|", "utf-8",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"},
};

} // namespace

TEST(HeadTagWriter, RebuildCasesPerTag)
{
    // EXPECT lets the loop go on after a failure, so one run reports each case that breaks, by
    // field and label.
    for (const RebuildCase& c : kCases)
        EXPECT_EQ(applyOne(c.field, c.before, c.value), c.after) << c.field << ": " << c.what;
}

TEST(HeadTagWriter, ValuesAreEscapedAndTrimmed)
{
    // The page is empty here, so the result is the added tag alone. Outer spaces are trimmed,
    // while the line break inside the value is kept as two numeric references and so cannot split
    // the tag over two lines.
    EXPECT_EQ(applyOne("og:description", "|", "  Tom & \"Jerry\" <b>\r\nnext  "),
              "<meta property=\"og:description\" content=\"Tom &amp; &quot;Jerry&quot; &lt;b&gt;&#13;&#10;next\">\r\n");
    // 100 KB stays one attribute of one tag
    const std::string big(100 * 1024, 'x');
    // The closing quote is part of the value: unescaped it would end the attribute early.
    const std::string out = applyOne("og:title", "<head>|<meta property=\"og:title\" content=\"a\">", big + "\"");
    EXPECT_EQ(out, "<head><meta property=\"og:title\" content=\"" + big + "&quot;\">");
}

TEST(HeadTagWriter, UneditedFieldsKeepEveryByte)
{
    // The s suffix keeps the zero byte in the string; a plain literal would be cut there. Mixed
    // line endings, quoting styles and an escaped ampersand are included because a writer that
    // rebuilt the page from its parsed form would alter them.
    const std::string page = "<html lang=en>\r\n<head>\0<meta property='og:title' content=\"T &amp; J\">"
                             "<link rel=canonical href=/x>\n<meta charset=latin1>\r</head>"s;
    // 14 bytes of html tag, 2 of line break and 6 of head tag come before the zero byte. This
    // guards the literal itself, so that the comparison below covers the whole page.
    ASSERT_EQ(page[22], '\0');
    EXPECT_EQ(applyHeadEdits(page, 20, HeadEdits{}), page);
}

TEST(HeadTagWriter, SeveralEditsAtOnce)
{
    HeadEdits edits;
    edits[static_cast<std::size_t>(headFieldIndex("og:title"))] = "T";
    edits[static_cast<std::size_t>(headFieldIndex("og:type"))] = "website";
    // Empty text removes the canonical link, in the same pass that adds two tags and an attribute.
    edits[static_cast<std::size_t>(headFieldIndex("canonical"))] = "";
    edits[static_cast<std::size_t>(headFieldIndex("lang"))] = "en";
    const std::string page = "<html><head><title>x</title>\r\n<link rel=canonical href=/x>\r\n</head>";
    // Offset 30 is 12 bytes of opening tags, 16 of title and 2 of line break, which is where the
    // canonical line starts. It refers to the page as passed in: lang adds 10 bytes before it, yet
    // the new tags still land after the title's line. They come in field order, og:title before
    // og:type.
    EXPECT_EQ(applyHeadEdits(page, 30, edits), "<html lang=\"en\"><head><title>x</title>\r\n"
                                               "<meta property=\"og:title\" content=\"T\">\r\n"
                                               "<meta property=\"og:type\" content=\"website\">\r\n</head>");
}

TEST(HeadTagReader, ReadsFirstTagsDecodedAndNotesDuplicates)
{
    const HeadTagScan scan = readHeadTags("<html lang=\"en-GB\"><head><!-- <link rel=canonical href=/c> -->"
                                          "<link rel=\"canonical\" href=\"/a?x=1&amp;y=2\">"
                                          "<link rel=canonical href=/b>"
                                          "<meta name=\"og:title\" content=\"Tom &quot;&#38;&quot; Jerry\">"
                                          "<meta content=\"summary\" name=\"twitter:card\">");
    const auto values = scan.values();
    // Field 0 is the canonical link. The one in the comment is not a tag, and of the two real ones
    // the first gives the value, with its ampersand decoded.
    EXPECT_EQ(values[0], "/a?x=1&y=2");
    EXPECT_EQ(values[static_cast<std::size_t>(headFieldIndex("og:title"))], "Tom \"&\" Jerry");
    // The order of the attributes does not matter: here content comes before name.
    EXPECT_EQ(values[static_cast<std::size_t>(headFieldIndex("twitter:card"))], "summary");
    EXPECT_EQ(values[static_cast<std::size_t>(headFieldIndex("lang"))], "en-GB");
    // The count leaves out the link inside the comment, so it is 2 and not 3. A field without
    // duplicates gets an empty note.
    EXPECT_EQ(scan.duplicateNote(0), "The page has 2 canonical tags; this field edits the first.");
    EXPECT_EQ(scan.duplicateNote(1), "");
}

TEST(HeadTagReader, BrokenMarkupEndsTheReadingQuietly)
{
    // an unterminated comment hides the rest; an unterminated quote ends the walk
    EXPECT_EQ(readHeadTags("<!-- <meta charset=utf-8>").values()[13], "");
    EXPECT_EQ(readHeadTags("<meta charset=\"utf-8>").values()[13], "");
    // A tag that never reaches its closing bracket is not read, even though its attribute is
    // complete.
    EXPECT_EQ(readHeadTags("<meta charset=utf-8").values()[13], "");
    EXPECT_EQ(readHeadTags("<").values()[13], "");
}

TEST(HeadTagNames, ListNamesHaveNoColonAndMeetNoClassicName)
{
    for (const HeadFieldInfo& info : headFieldInfo()) {
        EXPECT_EQ(info.listName.find(':'), std::string_view::npos) << info.listName;
        // Both spellings have to lead to the same field, so a list name can stand in wherever the
        // tag's own name is looked up.
        EXPECT_EQ(headFieldIndex(info.listName), headFieldIndex(info.name));
        // A negative index means the classic table does not know the name, so a list name cannot
        // be taken for a classic field.
        EXPECT_LT(keyloom::metatags::fieldIndex(info.listName), 0) << info.listName;
    }
}

TEST(HeadTagWriter, ValuesTravelInThePagesOwnEncoding)
{
    // windows-1252 (no declaration, not UTF-8): read as UTF-8, written back as its bytes
    const std::string latin = "<head>\n<meta property=\"og:title\" content=\"Caf\xE9\">";
    const std::size_t title = static_cast<std::size_t>(headFieldIndex("og:title"));
    EXPECT_EQ(readHeadTags(latin).values()[title], "Caf\xC3\xA9");
    HeadEdits edits;
    edits[title] = "Caf\xC3\xA9 \xE2\x86\x92 Bar"; // "Café → Bar"
    // The accented letter goes back to its single byte, while the arrow has no place in
    // windows-1252 and is written as a numeric reference, 8594 being U+2192 in decimal.
    EXPECT_EQ(applyHeadEdits(latin, 6, edits), "<head>\n<meta property=\"og:title\" content=\"Caf\xE9 &#8594; Bar\">");
    // UTF-8 keeps the characters as they are
    const std::string utf8 = "<meta charset=utf-8><meta property=\"og:title\" content=\"x\">";
    EXPECT_EQ(applyHeadEdits(utf8, 0, edits),
              "<meta charset=utf-8><meta property=\"og:title\" content=\"Caf\xC3\xA9 \xE2\x86\x92 Bar\">");
    // a UTF-16 page is neither read nor written
    const std::string utf16 = "\xFF\xFE<\0h\0t\0m\0l\0>\0"s;
    // The edits still hold a title, but the page comes back byte for byte; a tag inserted as
    // single bytes would break the two-byte units around it.
    EXPECT_EQ(applyHeadEdits(utf16, 2, edits), utf16);
}

namespace {

// Holds an edit of the charset alone; a test can add further fields to the result.
HeadEdits charsetEdit(const std::string& value)
{
    HeadEdits edits;
    edits[static_cast<std::size_t>(headFieldIndex("charset"))] = value;
    return edits;
}

TEST(HeadTagWriter, ANewCharsetWritesThePageAnewInIt)
{
    // windows-1252 into UTF-8: every character is kept
    const std::string latin = "<head><meta charset=\"windows-1252\"><title>Caf\xE9</title></head><p>na\xEFve \x80</p>";
    // An empty string means that the edits can be carried out; otherwise it is a message saying
    // what stands in the way.
    EXPECT_EQ(headEditsProblem(latin, charsetEdit("utf-8")), "");
    // The conversion covers the body as well as the head: the byte 80 is the euro sign in
    // windows-1252 and becomes three bytes in UTF-8.
    EXPECT_EQ(applyHeadEdits(latin, 6, charsetEdit("utf-8")),
              "<head><meta charset=\"utf-8\"><title>Caf\xC3\xA9</title></head><p>na\xC3\xAFve \xE2\x82\xAC</p>");
    // UTF-8 into windows-1252: what it cannot hold becomes a reference outside scripts and styles
    const std::string utf8 =
        "<head><meta charset=utf-8><title>\xC3\xA9</title></head><p title=\"\xD0\x96\">\xD0\x96</p>";
    // The accented letter exists in windows-1252 and becomes one byte. The Cyrillic one does not
    // and becomes 1046, its code point in decimal, which a browser decodes in attribute values and
    // in text alike.
    EXPECT_EQ(applyHeadEdits(utf8, 6, charsetEdit("windows-1252")),
              "<head><meta charset=\"windows-1252\"><title>\xE9</title></head><p title=\"&#1046;\">&#1046;</p>");
    // the same declaration under another name changes nothing else
    EXPECT_EQ(applyHeadEdits(latin, 6, charsetEdit("windows-1252")), latin);
}

TEST(HeadTagWriter, ACharsetThatCannotCarryTheScriptsTextIsRefused)
{
    // The Cyrillic letter stands in a script, where character references are not decoded: writing
    // one there would change the string the script sees. The same letter after the head could have
    // been converted.
    const std::string page = "<head><meta charset=utf-8><script>s='\xD0\x96'</script>"
                             "<meta property=og:title content=old></head>\xD0\x96";
    HeadEdits edits = charsetEdit("windows-1252");
    // The second edit shows that a refused charset does not hold back the others.
    edits[static_cast<std::size_t>(headFieldIndex("og:title"))] = "new";
    EXPECT_NE(headEditsProblem(page, edits).find("<script>"), std::string::npos) << headEditsProblem(page, edits);
    // the declaration stays true to the bytes; the other edits are made
    EXPECT_EQ(applyHeadEdits(page, 6, edits), "<head><meta charset=utf-8><script>s='\xD0\x96'</script>"
                                              "<meta property=og:title content=\"new\"></head>\xD0\x96");
    // a page that is not valid UTF-8 is not converted either
    EXPECT_NE(headEditsProblem("<meta charset=utf-8>\xFF", charsetEdit("windows-1252")), "");
}

} // namespace

namespace {

// In the double-escaped script the first closing script tag only leaves the inner level, so the
// meta after it is still script text, and the element ends at the last closing tag. The new tag
// goes in at the mark, after the inert markup.
TEST(HeadTagWriter, TagsAreFoundAsTheHtmlRulesFindThem)
{
    // after a comment that ends at once the tag is live: changed in place, no copy added
    EXPECT_EQ(applyOne("og:title", "<head><!--><meta property=og:title content=old>|</head>", "new"),
              "<head><!--><meta property=og:title content=\"new\"></head>");
    // HTML also ends a comment at two hyphens, an exclamation mark and a bracket, so the tag after
    // it is live. Missing that would add a second og:title.
    EXPECT_EQ(applyOne("og:title", "<head><!-- x --!><meta property=og:title content=old>|</head>", "new"),
              "<head><!-- x --!><meta property=og:title content=\"new\"></head>");
    // inside xmp, template and double-escaped script text it is no tag: left alone, a tag added
    for (const std::string inert : {"<xmp><meta property=og:title content=old></xmp>",
                                    "<template><meta property=og:title content=old></template>",
                                    "<script><!--<script></script><meta property=og:title content=old>--></script>"})
        EXPECT_EQ(applyOne("og:title", "<head>" + inert + "|</head>", "new"),
                  "<head>" + inert + "<meta property=\"og:title\" content=\"new\">\r\n</head>")
            << inert;
}

} // namespace
