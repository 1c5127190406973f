/*
 * Runs the rebuild and fields commands through runCli and checks what --field does to the tags of
 * a page's head: which are set, added, removed or left alone, and what is reported. Pages are
 * written to a fresh temporary folder in each test that needs one, so no test relies on another.
 * Results are read from the exit code, the output, the messages or, for rewrites in place, the
 * files themselves.
 */
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using keyloom::testing::CliRun;
using keyloom::testing::TempFolder;

namespace {

CliRun cli(const std::vector<std::string>& args) { return keyloom::testing::runCli(args); }

// The extra data-keep attribute has to survive an edit of its tag, and the canonical link inside
// the comment must not be taken for the page's own.
const std::string kPage = "<html lang=en>\r\n<head>\r\n<title>Oak</title>\r\n"
                          "<meta property=\"og:title\" content=\"Old\" data-keep=1>\r\n"
                          "<!-- <link rel=canonical href=/hidden> -->\r\n"
                          "<meta name=\"twitter:card\" content=\"summary\">\r\n</head>\r\n"
                          "<body>oak tables</body>\r\n</html>\r\n";

} // namespace

TEST(CliHeadFields, RebuildSetsAddsAndRemovesHeadTags)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    // One run covers four cases: og:title is replaced, canonical is added, the empty twitter:card
    // value removes its tag, and lang is changed on <html>.
    const CliRun run = cli({"rebuild", page, "--field", "og:title=Oak & \"Ash\"", "--field", "canonical=/oak",
                            "--field", "twitter:card=", "--field", "lang=de"});
    ASSERT_EQ(run.code, 0) << run.err;
    // In og:title just the content value changes, with & and the quotes escaped for the attribute.
    // The twitter:card line goes together with its line break.
    EXPECT_EQ(run.out, "<html lang=\"de\">\r\n<head><TITLE>Oak</TITLE>\r\n"
                       "<link rel=\"canonical\" href=\"/oak\">\r\n\r\n"
                       "<meta property=\"og:title\" content=\"Oak &amp; &quot;Ash&quot;\" data-keep=1>\r\n"
                       "<!-- <link rel=canonical href=/hidden> -->\r\n</head>\r\n"
                       "<body>oak tables</body>\r\n</html>\r\n");
}

TEST(CliHeadFields, UneditedHeadTagsComeOutAsTheyWere)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    // A rebuild without fields already rewrites the title tag, so the unchanged value below is
    // compared with this output and not with the source page.
    const CliRun plain = cli({"rebuild", page});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_NE(plain.out.find("<meta property=\"og:title\" content=\"Old\" data-keep=1>\r\n"), std::string::npos);
    // the same value as the page's is no edit
    EXPECT_EQ(cli({"rebuild", page, "--field", "og:title=Old"}).out, plain.out);
}

TEST(CliHeadFields, NamesAreCheckedAndListed)
{
    // the tag list spelling is not a command-line name
    for (const char* field : {"og_title=x", "og:titel=x", "og:title"}) {
        // The three differ in kind: an underscore for the colon, a misspelt name, and a known name
        // without "=".
        const CliRun run = cli({"rebuild", kPage, "--field", field});
        EXPECT_EQ(run.code, 2) << field;
    }
    EXPECT_NE(cli({"rebuild", "--help"}).out.find("twitter:description"), std::string::npos);
    const CliRun fields = cli({"fields"});
    for (const char* name : {"canonical ", "og:site_name ", "twitter:image ", "viewport ", "lang ", "charset "})
        EXPECT_NE(fields.out.find(std::string("\n") + name), std::string::npos) << name;
}

TEST(CliHeadFields, SaysWhenAFieldEditsTheFirstOfSeveralOrCannotBeWritten)
{
    TempFolder folder;
    const std::string page = folder.write(
        "page.html", "<head><link rel=canonical href=/a><link rel=canonical href=/b></head><body>x</body>");
    const CliRun run = cli({"rebuild", "--force", page, "--field", "canonical=/c", "--field", "lang=en"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The first link gets the new href, now quoted, and keeps its unquoted rel; the second stays
    // byte for byte. The page has no title, so an empty one appears.
    EXPECT_EQ(run.out, "<head><TITLE></TITLE>\r\n<link rel=canonical href=\"/c\"><link rel=canonical href=/b>"
                       "</head><body>x</body>");
    EXPECT_NE(run.err.find("The page has 2 canonical tags; this field edits the first."), std::string::npos);
    // With no <html> tag the language has nowhere to go; that is a message, and the run still ends
    // with code 0.
    EXPECT_NE(run.err.find("no <html> tag: the page language is not written"), std::string::npos);
    // an unedited duplicate says nothing
    EXPECT_EQ(cli({"rebuild", "--force", page}).err.find("canonical"), std::string::npos);
}

// --field and a --from-csv row name the same fields and write them alike: a
// classic field into the page's Windows-1252 with a reference for what it
// cannot hold, a head field through the head tag writer.
TEST(CliHeadFields, FieldOptionsAndTableRowsWriteTheSamePage)
{
    TempFolder folder;
    const std::string page = "<html><head><title>Caf\xE9</title></head><body>oak tables</body></html>";
    const std::string single = folder.write("single.html", page);
    const std::string listed = folder.write("listed.html", page);
    // Command-line values are UTF-8: \xC3\xA9 is U+00E9 and \xD0\x96 is U+0416, while the page
    // holds its own U+00E9 as the single byte \xE9.
    const CliRun byOption = cli({"rebuild", single, "--in-place", "--force", "--field",
                                 "description=Caf\xC3\xA9 \xD0\x96", "--field", "og:title=\xD0\x96"});
    ASSERT_EQ(byOption.code, 0) << byOption.err;
    // The header names the fields as --field does. Nothing is quoted, so a comma in the folder's
    // path would shift the columns.
    const std::string table =
        folder.write("fields.csv", "file,description,og:title\n" + listed + ",Caf\xC3\xA9 \xD0\x96,\xD0\x96\n");
    const CliRun byTable = cli({"rebuild", "--from-csv", table, "--force"});
    ASSERT_EQ(byTable.code, 0) << byTable.err;
    const std::string written = keyloom::testing::readFile(single);
    // Both files have to be equal byte for byte, so the two checks below on one of them hold for
    // the other.
    EXPECT_EQ(keyloom::testing::readFile(listed), written);
    // U+00E9 exists in Windows-1252 and becomes the byte \xE9; U+0416 does not and becomes
    // &#1046;, since 0x416 is 1046.
    EXPECT_NE(written.find("content=\"Caf\xE9 &#1046;\""), std::string::npos) << written;
    EXPECT_NE(written.find("<meta property=\"og:title\" content=\"&#1046;\">"), std::string::npos) << written;
}

TEST(CliHeadFields, ACharsetThePageCannotFollowIsKeptWithAMessage)
{
    TempFolder folder;
    // A Cyrillic letter in a script has no reference in windows-1252.
    const std::string bytes = "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Oak</title>\r\n"
                              "<script>var word = \"\xD0\xB6\";</script>\r\n</head>\r\n<body>oak</body>\r\n</html>\r\n";
    const std::string page = folder.write("page.html", bytes);
    // Script text is not decoded for references, so writing the letter as &#1078; would change the
    // word in the script.
    const CliRun run = cli({"rebuild", page, "--field", "charset=windows-1252", "--field", "og:title=Oak"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Just the charset edit is dropped: the run succeeds, the declaration and the letter's two
    // bytes stay, and og:title from the same command is still written.
    EXPECT_NE(run.err.find("The character set declaration was left as it is"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(run.out.find("\xD0\xB6"), std::string::npos);
    EXPECT_NE(run.out.find("og:title"), std::string::npos);
}
