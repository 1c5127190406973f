/*
 * Edits, marks, lists and copies the fields of a page's head through the commands, and compares
 * the fields, the tag list and the saved page with what is expected. Two groups of fields share
 * these commands: the classic ones, such as title and description, hold the text as written in the
 * page, while head fields, such as og:title and canonical, hold decoded UTF-8. Text that crosses
 * between page, list, clip and groups therefore has to be converted at the right step. Marks
 * choose which fields a list or a paste may set, so they must be in place before those commands
 * run.
 */
#include "shell/Application.h"

#include "AppFixture.h"
#include "headtags/HeadTagNames.h"
#include "metatags/FieldTable.h"
#include "metatags/MetaFields.h"

#include <gtest/gtest.h>

using keyloom::testing::readFile;

namespace {

using Fixture = keyloom::testing::AppFixture;

// Gives the position within the head fields alone, for indexing headFields().text. The commands
// take the id from field() instead, which covers both groups.
std::size_t head(const char* name) { return static_cast<std::size_t>(keyloom::headtags::headFieldIndex(name)); }

// The lookup's result is dereferenced unchecked, so the name has to be one the field table knows.
keyloom::metatags::FieldId field(const char* name) { return *keyloom::metatags::fieldNamed(name); }

// The tags are in lower case and one value is escaped, so the tests can tell a rewritten tag from
// an untouched one and decoded text from written text.
const std::string kPage = "<html lang=\"en\">\r\n<head>\r\n<title>Oak Tables</title>\r\n"
                          "<meta name=\"description\" content=\"Handmade\">\r\n"
                          "<meta property=\"og:title\" content=\"Oak &amp; Ash\">\r\n</head>\r\n"
                          "<body>oak tables</body>\r\n</html>\r\n";

} // namespace

TEST(HeadFieldCommands, FieldsStartWithThePageAndSaveWritesOnlyTheEdited)
{
    Fixture f;
    const std::string path = f.load("page.html", kPage);
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "Oak & Ash");
    EXPECT_EQ(f.app->headFields().text[head("lang")], "en");

    f.run([&](auto& c) { c.metaFields.setFieldText(field("og:description"), "Made by hand"); });
    EXPECT_TRUE(f.app->pageStatus().edited);
    f.run([&](auto& c) { c.pages.savePage(); });
    // The classic tags come back in capitals with their attributes in a new order, and the new
    // og:description follows them. The og:title was not edited, so its tag keeps its bytes,
    // `&amp;` included.
    EXPECT_EQ(readFile(path), "<html lang=\"en\">\r\n<head><TITLE>Oak Tables</TITLE>\r\n"
                              "<META content=\"Handmade\" name=\"description\">\r\n"
                              "<meta property=\"og:description\" content=\"Made by hand\">\r\n\r\n"
                              "<meta property=\"og:title\" content=\"Oak &amp; Ash\">\r\n</head>\r\n"
                              "<body>oak tables</body>\r\n</html>\r\n");
    // once written the field is the page's: a second save adds nothing
    const std::string once = readFile(path);
    f.run([&](auto& c) { c.pages.savePage(); });
    EXPECT_EQ(readFile(path), once);
}

TEST(HeadFieldCommands, CopyFromTitleAndDescription)
{
    Fixture f;
    f.load("page.html", kPage);
    // One call fills the og and twitter fields alike. The page's own og:title, "Oak & Ash", is
    // replaced and not kept.
    f.run([&](auto& c) { c.metaFields.copyHeadFromTitleAndDescription(); });
    const auto& text = f.app->headFields().text;
    EXPECT_EQ(text[head("og:title")], "Oak Tables");
    EXPECT_EQ(text[head("twitter:title")], "Oak Tables");
    EXPECT_EQ(text[head("og:description")], "Handmade");
    EXPECT_EQ(text[head("twitter:description")], "Handmade");
}

TEST(HeadFieldCommands, TagListsAndTheClipCarryMarkedHeadFields)
{
    Fixture f;
    f.load("page.html", kPage);
    const std::string list = f.folder.file("fields.tag");
    f.run([&](auto& c) {
        c.metaFields.setFieldMarked(keyloom::metatags::fieldIndex("description"), true);
        c.metaFields.setFieldMarked(field("og:title"), true);
        c.metaFields.setFieldMarked(field("canonical"), true);
        // The value contains a colon, an equals sign and a comma, so the list has to carry
        // characters that could be mistaken for its own syntax.
        c.metaFields.setFieldText(field("canonical"), "https://a.example/?a=1,b=2");
    });
    f.platform.expectSave(list);
    f.run([&](auto& c) { c.metaFields.saveList(); });
    // The first colon ends the name, so the one in og:title is written as an underscore while the
    // one in https: stays. A comma in a value becomes `&coma&`. The lines do not follow the order
    // of marking, in which og:title came before canonical.
    EXPECT_EQ(readFile(list), "description:Handmade\r\ncanonical:https://a.example/?a=1&coma&b=2\r\n"
                              "og_title:Oak & Ash\r\n");

    // an older list (classic lines only) sets no head field; an "og:title:" line is no field either
    keyloom::testing::TempFolder other;
    const std::string old = other.write("old.tag", "description:From the old list\r\nog:title:x\r\n");
    f.platform.expectOpen(old);
    f.run([&](auto& c) { c.metaFields.loadList(); });
    // Both fields are marked, but only description has a usable line. A marked field that the list
    // does not name keeps its text and is not emptied.
    EXPECT_EQ(f.app->fields().text[1], "From the old list");
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "Oak & Ash");

    f.platform.expectOpen(list);
    f.run([&](auto& c) {
        // Emptied first, so that the text expected afterwards can only have come from the list.
        c.metaFields.setFieldText(field("og:title"), "");
        c.metaFields.loadList();
    });
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "Oak & Ash");
    EXPECT_EQ(f.app->headFields().text[head("canonical")], "https://a.example/?a=1,b=2");

    f.run([&](auto& c) {
        c.metaFields.copyMarkedToClipboard();
        // Changed between copy and paste, so the old text can only return from the clip.
        c.metaFields.setFieldText(field("og:title"), "changed");
        c.metaFields.pasteClipboardToMarked();
    });
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "Oak & Ash");
}

// A tag list keeps what each kind of field holds: a classic field the text as
// written in the page, a head tag its characters. Carried from one page to
// another, both write the page's own "&amp;", neither "&amp;amp;".
TEST(HeadFieldCommands, ATagListCarriesEachKindOfFieldAsItHoldsIt)
{
    Fixture f;
    f.load("from.html",
           "<html><head><title>T</title>\n<meta name=\"description\" content=\"Tom &amp; Jerry\">\n"
           "<meta property=\"og:description\" content=\"Tom &amp; Jerry\">\n</head><body>x</body></html>\n");
    EXPECT_EQ(f.app->fields().text[1], "Tom &amp; Jerry");
    EXPECT_EQ(f.app->headFields().text[head("og:description")], "Tom & Jerry");
    const std::string list = f.folder.file("fields.tag");
    f.run([&](auto& c) {
        c.metaFields.setFieldMarked(field("description"), true);
        c.metaFields.setFieldMarked(field("og:description"), true);
    });
    f.platform.expectSave(list);
    f.run([&](auto& c) { c.metaFields.saveList(); });
    EXPECT_EQ(readFile(list), "description:Tom &amp; Jerry\r\nog_description:Tom & Jerry\r\n");

    const std::string to = f.load("to.html", "<html><head><title>T</title>\n</head><body>x</body></html>\n");
    f.platform.expectOpen(list);
    f.run([&](auto& c) {
        // Loading a list sets marked fields only, so both are marked on this page before loadList
        // runs.
        c.metaFields.setFieldMarked(field("description"), true);
        c.metaFields.setFieldMarked(field("og:description"), true);
        c.metaFields.loadList();
    });
    EXPECT_EQ(f.app->fields().text[1], "Tom &amp; Jerry");
    EXPECT_EQ(f.app->headFields().text[head("og:description")], "Tom & Jerry");
    f.run([&](auto& c) { c.pages.savePage(); });
    const std::string saved = readFile(to);
    // Both tags end up with the same bytes by different routes: the classic text is written as it
    // is held, the head text is escaped on writing. Escaping the classic one too would give
    // `&amp;amp;`.
    EXPECT_NE(saved.find("<META content=\"Tom &amp; Jerry\" name=\"description\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<meta property=\"og:description\" content=\"Tom &amp; Jerry\">"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("&amp;amp;"), std::string::npos) << saved;
}

TEST(HeadFieldCommands, ALoadedListSetsOnlyTheMarkedFieldsOfBothGroups)
{
    Fixture f;
    f.load("page.html", kPage);
    keyloom::testing::TempFolder other;
    // The list names two fields of each group, and one of each is marked below: author and
    // canonical must change, description and og:title must keep the page's text.
    const std::string list = other.write("fields.tag", "description:Listed\r\nauthor:Listed\r\n"
                                                       "og_title:Listed\r\ncanonical:/listed\r\n");
    f.platform.expectOpen(list);
    f.run([&](auto& c) {
        c.metaFields.setFieldMarked(field("author"), true);
        c.metaFields.setFieldMarked(field("canonical"), true);
        c.metaFields.loadList();
    });
    EXPECT_EQ(f.app->fields().text[1], "Handmade");
    EXPECT_EQ(f.app->fields().text[6], "Listed");
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "Oak & Ash");
    EXPECT_EQ(f.app->headFields().text[head("canonical")], "/listed");
}

// The classic fields hold the page's own bytes, the head fields UTF-8: what is
// typed or copied between them is converted, never taken byte for byte.
TEST(HeadFieldCommands, TextsCrossBetweenTheGroupsInTheirOwnEncodings)
{
    Fixture f;
    f.load("page.html", "<html><head><title>Caf\xE9</title></head><body>x</body></html>");
    // The byte E9 before `<` is not valid UTF-8, and the conversions below hold only for a page
    // read as Windows-1252, so the test stops here if it is not.
    ASSERT_EQ(f.app->pageStatus().encoding.encoding.kind(), keyloom::text::Encoding::Kind::Windows1252);
    f.run([&](auto& c) {
        c.metaFields.copyHeadFromTitleAndDescription();
        c.metaFields.typeFieldTexts({{field("author"), "J\xC3\xB6rg \xD0\x96"}, {field("og:site_name"), "\xD0\x96"}});
    });
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "Caf\xC3\xA9");
    // The typed UTF-8 pair C3 B6 becomes the single byte F6. The second letter, U+0416, has no
    // byte in Windows-1252 and is written as its decimal number, 1046.
    EXPECT_EQ(f.app->fields().text[6], "J\xF6rg &#1046;") << "what Windows-1252 cannot hold is a reference";
    EXPECT_EQ(f.app->headFields().text[head("og:site_name")], "\xD0\x96") << "head fields hold UTF-8";
}

// The clip holds one slot per field of both groups; a paste sets each marked
// field as typing would (its tooltip follows), from a slot never filled too.
TEST(HeadFieldCommands, TheClipCopiesAndPastesMarkedFieldsOfBothGroups)
{
    Fixture f;
    f.load("page.html", kPage);
    f.run([&](auto& c) {
        c.metaFields.setFieldText(field("author"), " Ann ");
        c.metaFields.setFieldMarked(field("author"), true);
        c.metaFields.setFieldMarked(field("og:title"), true);
        c.metaFields.copyMarkedToClipboard();
        c.metaFields.setFieldText(field("author"), "Bob");
        c.metaFields.setFieldText(field("og:title"), "changed");
        // Marked only after the copy, so its slot was not filled; the text set next makes it
        // visible that the paste empties the field.
        c.metaFields.setFieldMarked(field("abstract"), true);
        c.metaFields.setFieldText(field("abstract"), "never copied");
        c.metaFields.pasteClipboardToMarked();
    });
    EXPECT_EQ(f.app->fields().text[6], " Ann ") << "copied untrimmed";
    // The three letters and both spaces are counted, which shows that the tooltip was renewed by
    // the paste: "Bob" would have given 3.
    EXPECT_EQ(f.app->fields().tooltip[6], "This Field is 5 Characters Long");
    EXPECT_EQ(f.app->fields().text[2], "") << "a slot never filled empties the field";
    EXPECT_EQ(f.app->fields().tooltip[2], "This Field is 0 Characters Long");
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "Oak & Ash");
    EXPECT_EQ(f.app->fields().text[1], "Handmade") << "an unmarked field keeps its text";
}

// A character set chosen for the page is the one its head tags are read and
// written in, and its audit reads: nothing finds the page's encoding again.
TEST(HeadFieldCommands, AChosenCharacterSetIsTheOneTheHeadAndTheAuditUse)
{
    Fixture f;
    // "Жук" in ISO-8859-5, with no declaration: found as Windows-1252 at first.
    const std::string path = f.load(
        "page.html", "<html><head><title>\xB6\xE3\xDA</title>\r\n<meta property=\"og:title\" content=\"\xB6\">\r\n"
                     "</head><body>x</body></html>");
    f.run([&](auto& c) { c.pages.reopenWithEncoding("iso-8859-5"); });
    ASSERT_EQ(f.app->pageStatus().encoding.encoding.name(), "ISO-8859-5");
    // The byte B6 is a pilcrow sign in Windows-1252 but U+0416 in ISO-8859-5, so this value shows
    // that the head fields were read again in the chosen set.
    EXPECT_EQ(f.app->headFields().text[head("og:title")], "\xD0\x96");

    f.run([&](auto& c) { c.pages.setFocusKeyphrase("x"); });
    // The three title bytes B6 E3 DA become three letters of two UTF-8 bytes each. value_or turns
    // a missing title into a plain text mismatch.
    EXPECT_EQ(f.app->audit().title.value_or(""), "\xD0\x96\xD1\x83\xD0\xBA");

    f.run([&](auto& c) { c.metaFields.setFieldText(field("og:title"), "\xD0\x96\xD1\x83\xD0\xBA"); });
    f.run([&](auto& c) { c.pages.savePage(); });
    // The field was set as six UTF-8 bytes and has to reach the file as three, one for each letter
    // in ISO-8859-5.
    EXPECT_NE(readFile(path).find("content=\"\xB6\xE3\xDA\""), std::string::npos) << readFile(path);
    EXPECT_FALSE(f.app->headFields().edited()) << "the rewritten page is read in the same character set";
}
