/*
 * Runs the command line end to end on the sample page and on small files made in temporary
 * folders, and checks the exit code, standard output and standard error of what comes back. Runs
 * go through cli() unless a test needs the real executable, to compare its bytes, limit its memory
 * or send its standard output elsewhere. The exit codes form one scheme: 0 for done, 1 for a file,
 * memory or output failure, 2 for wrong usage and 3 for a page whose structure stops a rebuild.
 * The tests share nothing but the constants, so they may run in any order.
 */
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using keyloom::testing::CliRun;
using keyloom::testing::ProgramSetup;
using keyloom::testing::readFile;
using keyloom::testing::runCliProgram;
using keyloom::testing::TempFolder;

namespace {

// Tests below look for this page's own title, description and keywords, so an edit to the sample
// can fail them.
const std::string kSample = std::string(KEYLOOM_SOURCE_DIR) + "/examples/sample.html";

CliRun cli(const std::vector<std::string>& args) { return keyloom::testing::runCli(args); }

// The page has no opening html tag, which is what the rebuild test expects the warning to name.
const std::string kBrokenPage = "<head><title>x</title></head><body>words here</body>";

} // namespace

TEST(Cli, ReportIsTheReportTabsBytes)
{
    const CliRun run = cli({"report", kSample});
    ASSERT_EQ(run.code, 0) << run.err;
    // The rule is 2 + 70 + 2 characters and the CR LF, 76 bytes in all, so comparing it also
    // checks the line end.
    const std::string rule = "*=" + std::string(70, '-') + "=*\r\n";
    EXPECT_EQ(run.out.substr(0, rule.size()), rule);
    // The last 76 bytes must be the rule again, so not even a further line end may follow it.
    EXPECT_EQ(run.out.substr(run.out.size() - rule.size()), rule);
    EXPECT_NE(run.out.find("Title: Handmade Oak Furniture from the Valley Workshop"), std::string::npos);
    EXPECT_NE(run.out.find(" File: " + kSample), std::string::npos);
}

TEST(Cli, BinaryPrintsTheSameBytes)
{
    // Equal bytes here are what lets the tests that use cli() speak for the executable too.
    const CliRun inProcess = cli({"report", kSample});
    const CliRun real = runCliProgram({"report", kSample});
    EXPECT_EQ(real.code, 0);
    EXPECT_EQ(real.out, inProcess.out);
}

TEST(Cli, JsonCarriesTheResults)
{
    const CliRun run = cli({"report", "--format", "json", kSample});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.front(), '{');
    // The searched texts have no blank after the colon, so these checks also hold the JSON to its
    // compact form.
    EXPECT_NE(run.out.find("\"title\":\"Handmade Oak Furniture from the Valley Workshop\""), std::string::npos);
    EXPECT_NE(run.out.find("\"keyword\":\"oak furniture\""), std::string::npos);
    EXPECT_NE(run.out.find("\"description\":\"Handmade oak tables"), std::string::npos);
    EXPECT_NE(run.out.find("\"warnings\":["), std::string::npos);
}

TEST(Cli, OptionsChangeTheAnalysis)
{
    const CliRun sorted = cli({"report", kSample});
    // Nothing but the flag differs between the two runs, so different output shows that --set
    // reaches the analysis.
    const CliRun unsorted = cli({"report", "--set", "KeyWords_SortList=0", kSample});
    EXPECT_NE(sorted.out, unsorted.out);
    const CliRun extra = cli({"report", "--keywords", "valley", "--include-word-count", kSample});
    EXPECT_NE(extra.out.find("valley"), std::string::npos);
    EXPECT_NE(extra.out.find("Documents Word Counted Body"), std::string::npos);
    // 99 is accepted while 100 is a usage error further down, so this is the top of the range, and
    // no keyword of the sample is expected to reach it.
    const CliRun fewer = cli({"report", "--min-matches", "99", kSample});
    EXPECT_NE(fewer.out.find("Number of KeyWords:0"), std::string::npos);
}

TEST(Cli, FileErrorsExitOne)
{
    TempFolder folder;
    // Nothing has been written to the folder yet, so its own path stands for a folder without
    // pages. The FIFO is made after this loop to keep it so.
    for (const std::string& page : {folder.file("missing.html"), folder.path().string()}) {
        const CliRun run = cli({"report", page});
        EXPECT_EQ(run.code, 1) << page;
        EXPECT_NE(run.err.find("File Error: Bad Folder or Drive Selection"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(cli({"report", "--prefs", folder.file("none.txt"), kSample}).code, 1);
    // Devices and FIFOs are not pages, preferences or dictionaries, and reading them never waits.
    const std::string fifo = folder.file("fifo");
    // Nobody writes to the FIFO, so a plain blocking open for reading would wait for ever, and
    // /dev/zero never comes to an end. The runs below return only if the tool turns both away
    // without reading them through.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& notAFile : {std::string("/dev/zero"), fifo}) {
        EXPECT_EQ(cli({"report", notAFile}).code, 1) << notAFile;
        EXPECT_EQ(cli({"report", "--prefs", notAFile, kSample}).code, 1) << notAFile;
        EXPECT_EQ(cli({"report", "--dictionary", notAFile, kSample}).code, 1) << notAFile;
    }
    EXPECT_EQ(cli({"report", "--dictionary", folder.file("none.txt"), kSample}).code, 1);
}

TEST(Cli, UsageErrorsExitTwo)
{
    // Each case breaks one rule: an unknown option, flag, field or command, a flag value other
    // than 0 or 1, a number one above the limit of 99, or no page at all.
    const std::vector<std::vector<std::string>> cases = {
        {"report", "--bogus", kSample},
        {"report", "--set", "NoSuchFlag=1", kSample},
        {"report", "--set", "KeyWords_SortList=2", kSample},
        {"rebuild", kSample, "--field", "nosuch=x"},
        {"report", "--min-matches", "100", kSample},
        {"report"},
        {"frobnicate", kSample},
    };
    for (const auto& args : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.code, 2) << args.back();
        // One line that says what is wrong and where the help is.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The closing quote belongs to the search: the hint must end a quoted command, as in
        // 'keyloom-cli --help'.
        EXPECT_NE(run.err.find("--help'"), std::string::npos) << run.err;
    }
    EXPECT_EQ(cli({"--help"}).code, 0);
}

TEST(Cli, EmptyPageIsNotScanned)
{
    TempFolder folder;
    const std::string empty = folder.write("empty.html", "");
    EXPECT_EQ(cli({"report", empty}).out, "");
    const CliRun rebuild = cli({"rebuild", empty, "--output", folder.file("out.html")});
    // The code is 0 although no file is made, so a caller can't take success as proof that the
    // output exists.
    EXPECT_EQ(rebuild.code, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.html")));
}

TEST(Cli, BinaryPageGivesAReport)
{
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // The page holds each byte value from 0 to 255 twice, 512 bytes with two NULs among them, so
    // neither a NUL nor bytes that are no valid text may end the report early.
    const CliRun run = cli({"report", folder.write("binary.bin", bytes + bytes)});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("Process Done"), std::string::npos);
}

TEST(Cli, RebuildWritesTheFields)
{
    TempFolder folder;
    // The value holds a comma and must arrive whole, not split as a list would be.
    const CliRun toStdout = cli({"rebuild", kSample, "--field", "description=Oak, made by hand"});
    ASSERT_EQ(toStdout.code, 0) << toStdout.err;
    EXPECT_NE(toStdout.out.find("<META content=\"Oak, made by hand\" name=\"description\">\r\n"), std::string::npos);
    // The old description must be gone: the field is replaced, not added beside the old one.
    EXPECT_EQ(toStdout.out.find("Handmade oak tables, chairs"), std::string::npos);

    const std::string output = folder.file("out.html");
    const CliRun toFile = cli({"rebuild", kSample, "--field", "description=Oak, made by hand", "--output", output});
    EXPECT_EQ(toFile.code, 0);
    EXPECT_EQ(readFile(output), toStdout.out);
    EXPECT_EQ(runCliProgram({"rebuild", kSample, "--field", "description=Oak, made by hand"}).out, toStdout.out);
}

TEST(Cli, BrokenStructureExitsThreeUnlessForced)
{
    TempFolder folder;
    const std::string page = folder.write("broken.html", kBrokenPage);
    const std::string output = folder.file("out.html");
    const CliRun refused = cli({"rebuild", page, "--output", output});
    EXPECT_EQ(refused.code, 3);
    EXPECT_NE(refused.err.find("WARNING - Page Is Missing Opening <HTML> TAG"), std::string::npos);
    // The refusal has to come before the output is opened, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(cli({"rebuild", page}).code, 3);

    const CliRun forced = cli({"rebuild", page, "--force", "--output", output});
    EXPECT_EQ(forced.code, 0);
    EXPECT_NE(readFile(output).find("<TITLE>x</TITLE>"), std::string::npos);
}

TEST(Cli, RebuildWriteFailureExitsOne)
{
    TempFolder folder;
    folder.write("plain", "x");
    // "plain" is a file, so a path below it can't be created whoever runs the test, which a folder
    // without write permission would not ensure for root.
    const CliRun run = cli({"rebuild", kSample, "--output", folder.file("plain/out.html")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Error: Bad Folder or Drive Selection"), std::string::npos);
}

// A page larger than the memory the tool may use ends with a message and exit 1, never an abort.
TEST(Cli, OutOfMemoryEndsWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from the test, so nothing below runs in such a build.
    GTEST_SKIP() << "the address sanitizer cannot start under a limit of the address space";
#endif
    TempFolder folder;
    const std::string huge = folder.file("huge.html");
    // write makes the file and returns its path, then resize_file stretches it to 3 GiB,
    // 3221225472 bytes. The ull suffix matters because 3 << 30 doesn't fit a 32-bit int.
    std::filesystem::resize_file(folder.write("huge.html", "<title>x</title>"), 3ull << 30); // sparse
    ProgramSetup limited;
    // 1000000 << 10 is 1024000000 bytes, about a third of the page, so the page can't be held
    // whole.
    limited.addressSpaceLimit = std::uint64_t{1000000} << 10;
    const CliRun run = runCliProgram({"report", huge}, limited);
    // An abort ends a program by a signal and not by an exit, so the code is worth checking only
    // after this.
    ASSERT_TRUE(run.exited()) << run.err;
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("Not enough memory"), std::string::npos) << run.err;
}

// A full disk on standard output is a failure with a message, for help as for a report.
TEST(Cli, StandardOutputThatCannotBeWrittenExitsOne)
{
    // /dev/full is a device that answers writes with "no space left"; systems without it skip the
    // test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const std::vector<std::vector<std::string>> cases = {{"--help"}, {"report", kSample}, {"rebuild", kSample}};
    ProgramSetup full;
    full.outputFile = "/dev/full";
    for (const auto& args : cases) {
        const CliRun run = runCliProgram(args, full);
        EXPECT_EQ(run.code, 1) << args.front();
        EXPECT_NE(run.err.find("could not write to standard output"), std::string::npos) << args.front() << run.err;
    }
}
