// The rebuild's ways of showing a change before it is made, and of writing over the page.
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using keyloom::testing::CliRun;
using keyloom::testing::readFile;
using keyloom::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// The title stands before the character set and the tags are in lower case. A rebuild moves the
// character set to the front and by default writes its own tags in capitals, so both changes show
// in the expected texts below.
const std::string kPage = "<html><head><title>Old</title>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"keywords\" content=\"kept, words\">\n</head>\n"
                          "<body>red shoes and red socks</body></html>\n";

CliRun cli(const std::vector<std::string>& args) { return keyloom::testing::runCli(args); }

// Lets a test show that no backup, temporary or output file was left beside the page.
std::size_t entriesIn(const fs::path& folder)
{
    // A default-made iterator is the end, so the distance is the number of entries. Subfolders
    // count as one entry each and are not entered; a folder that cannot be opened throws.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

// --diff is given together with --in-place here, and has to win: the change is printed and the
// page stays as it was.
TEST(RebuildPreview, DiffShowsTheChangedLinesAndWritesNothing)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    const CliRun run = cli({"rebuild", page, "--in-place", "--diff", "--field", "pagetitle=New"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("--- " + page + "\n+++ " + page + " (rebuilt)\n@@ -1,")) << run.out;
    EXPECT_NE(run.out.find("\n-<html><head><title>Old</title>\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n+<html><head><meta charset=\"utf-8\"><TITLE>New</TITLE>\n"), std::string::npos);
    // The leading space marks a line of context, one that is the same before and after.
    EXPECT_NE(run.out.find("\n <body>red shoes and red socks</body></html>\n"), std::string::npos);
    EXPECT_EQ(readFile(page), kPage);
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(RebuildPreview, DryRunSaysWhatWouldBeWrittenWhere)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    // The expected size comes from a real rebuild to standard output, so the test needs no fixed
    // number and still holds when the rebuild's output changes.
    const std::string rebuilt = cli({"rebuild", page}).out;
    const std::string size = std::to_string(rebuilt.size()) + " bytes";
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    // One case for each place a rebuild can go: standard output, the page itself with a backup,
    // and another file.
    const Case cases[] = {
        {{"rebuild", page, "--dry-run"}, "keyloom-cli: would write " + size + " to standard output\n"},
        {{"rebuild", page, "--dry-run", "--in-place", "--backup"},
         "keyloom-cli: would write " + size + " to " + page + ", keeping the old file as " + page + ".bak\n"},
        {{"rebuild", page, "--dry-run", "--output", folder.file("new.html")},
         "keyloom-cli: would write " + size + " to " + folder.file("new.html") + "\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.said);
    }
    EXPECT_EQ(readFile(page), kPage);
    // Still the page alone: neither new.html nor page.html.bak was made.
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(RebuildPreview, InPlaceWithBackupKeepsTheOldFile)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    const std::string rebuilt = cli({"rebuild", page}).out;

    // `rebuilt` was taken before this run, while the page still had its old text; afterwards it
    // could not be compared with the page in the same way.
    ASSERT_EQ(cli({"rebuild", page, "--in-place", "--backup"}).code, 0);
    EXPECT_EQ(readFile(page), rebuilt);
    EXPECT_EQ(readFile(page + ".bak"), kPage);

    // A suffix of one's own; a second run keeps the first rebuilt page as the backup.
    ASSERT_EQ(cli({"rebuild", page, "--backup=.orig", "--in-place"}).code, 0);
    // The page was already rebuilt when the second run began, so this backup holds the rebuilt
    // text, while page.html.bak still holds the first one.
    EXPECT_EQ(readFile(page + ".orig"), rebuilt);

    // Without --backup nothing else is made.
    const std::string other = folder.write("other.html", kPage);
    ASSERT_EQ(cli({"rebuild", other, "--in-place"}).code, 0);
    EXPECT_EQ(readFile(other), rebuilt);
    // The four are page.html, page.html.bak, page.html.orig and other.html.
    EXPECT_EQ(entriesIn(folder.path()), 4u);
}

// The backup has to be made before the page is touched. In the other order a failed backup would
// leave the new page and no copy of the old one.
TEST(RebuildPreview, BackupThatCannotBeWrittenStopsTheWrite)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    fs::create_directory(page + ".bak"); // a folder where the backup would go
    const CliRun run = cli({"rebuild", page, "--in-place", "--backup"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Error: Bad Folder or Drive Selection: " + page + ".bak; nothing was written"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(page), kPage);
}

TEST(RebuildPreview, KeepKeywordsWritesThePagesOwnKeywords)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    // Without the option the page's own keywords do not reach the output, which is what gives the
    // next check its meaning.
    EXPECT_EQ(cli({"rebuild", page}).out.find("content=\"kept, words\""), std::string::npos);
    const CliRun kept = cli({"rebuild", page, "--keep-keywords"});
    EXPECT_NE(kept.out.find("<META content=\"kept, words\" name=\"keywords\">"), std::string::npos) << kept.out;
    // A keywords field given on the command line still wins.
    const CliRun given = cli({"rebuild", page, "--keep-keywords", "--field", "keywords=mine"});
    EXPECT_NE(given.out.find("<META content=\"mine\" name=\"keywords\">"), std::string::npos);
}

TEST(RebuildPreview, CombinationsThatMeanNothingAreUsageErrors)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    // In order: an empty file name, two destinations at once, standard input as a page to write
    // over, and a backup where no file is replaced.
    const std::vector<std::vector<std::string>> cases = {
        {"rebuild", page, "--output", ""},
        {"rebuild", page, "--in-place", "--output", folder.file("x.html")},
        {"rebuild", "-", "--in-place"},
        {"rebuild", page, "--backup"},
    };
    for (const auto& args : cases) {
        const CliRun run = cli(args);
        // The last argument is enough to tell the cases apart in a failure message.
        EXPECT_EQ(run.code, 2) << args.back();
        EXPECT_NE(run.err.find("see 'keyloom-cli rebuild --help'"), std::string::npos) << run.err;
    }
    EXPECT_EQ(readFile(page), kPage);
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(RebuildPreview, TheWindowsBackupPreferenceDoesNotApply)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    // The preference is switched on, so a missing backup shows that it was passed over and not
    // merely unset.
    const std::string prefs = folder.write("prefs.txt", "KeepBackupWhenSaving: 1\r\n");
    ASSERT_EQ(cli({"--prefs", prefs, "rebuild", page, "--in-place"}).code, 0);
    EXPECT_FALSE(fs::exists(page + ".bak"));
}

// The two remembered rebuild choices, taken by --set: unedited tags stay, the
// written ones follow the page's lower case.
TEST(RebuildPreview, UneditedTagsStayAndTheWrittenOnesTakeThePagesCase)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kPage);
    // The first "=" ends the option's name; the rest, with its own "=", is the flag and its value.
    const std::string onlyEdited = "--set=MetaTagEncodePref_ChangeOnlyEditedTags=1";
    // No field is given, so no tag counts as edited and the page comes back byte for byte.
    EXPECT_EQ(cli({"rebuild", page, onlyEdited}).out, kPage);
    const CliRun run =
        cli({"rebuild", page, onlyEdited, "--set=MetaTagEncodePref_WriteTagsInPageCase=1", "--field", "pagetitle=New"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The title is the edited tag, so the keywords tag stays as it was. The empty line is where
    // the character set stood: the tag moved up in front of the title and its line end stayed
    // behind.
    EXPECT_EQ(run.out, "<html><head><meta charset=\"utf-8\"><title>New</title>\n\n"
                       "<meta name=\"keywords\" content=\"kept, words\">\n</head>\n"
                       "<body>red shoes and red socks</body></html>\n");
}
