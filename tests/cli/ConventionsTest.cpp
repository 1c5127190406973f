// The command-line conventions and messages, each through the real executable.
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using keyloom::testing::readFile;
using keyloom::testing::TempFolder;
using BinaryRun = keyloom::testing::CliRun;
using Arguments = std::vector<std::string>;

namespace {

const std::string kSample = std::string(KEYLOOM_SOURCE_DIR) + "/examples/sample.html";

// Runs the keyloom-cli executable; `input` is its standard input.
BinaryRun runBinary(const Arguments& args, const std::optional<std::string>& input = std::nullopt)
{
    // The optional is handed on as it is, so "no input given" stays distinct from an input of no
    // bytes.
    keyloom::testing::ProgramSetup setup;
    setup.input = input;
    return keyloom::testing::runCliProgram(args, setup);
}

// The arguments as a message shows them.
std::string shown(const Arguments& args) { return ::testing::PrintToString(args); }

// Counts line feeds, so text after the last one adds nothing: "a\nb" counts as 1, and so does
// "a\n".
std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(Conventions, HelpVersionAndOptionForms)
{
    struct Case {
        Arguments arguments;
        std::string inOutput; // a text standard output must hold
    };
    // The three ways to ask for general help stand beside the help of single commands. The flags
    // case also fixes a value: KeyWords_SortList is listed as 1, which is why tests that want a
    // change set it to 0.
    const std::vector<Case> cases = {
        {{"-h"}, "Usage: keyloom-cli"},        {{"--help"}, "report"},           {{"help"}, "rebuild"},
        {{"report", "--help"}, "--line-ends"}, {{"report", "-h"}, "Examples:"},  {{"rebuild", "--help"}, "--field"},
        {{"help", "rebuild"}, "--force"},      {{"--version"}, "keyloom-cli V"}, {{"flags"}, "KeyWords_SortList=1"},
        {{"fields"}, "revisit-after"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = runBinary(c.arguments);
        EXPECT_EQ(run.code, 0) << shown(c.arguments) << ": " << run.err;
        EXPECT_NE(run.out.find(c.inOutput), std::string::npos) << shown(c.arguments);
        // Help that was asked for goes to standard output and leaves standard error empty; the
        // usage errors below are held to the opposite.
        EXPECT_EQ(run.err, "") << shown(c.arguments);
    }
}

TEST(Conventions, OptionFormsGiveTheSameReport)
{
    // The reference run sets both a flag and a keyword, so a form that lost either of them would
    // give another report.
    const BinaryRun plain = runBinary({"report", "--set", "KeyWords_SortList=0", "--keywords", "valley", kSample});
    ASSERT_EQ(plain.code, 0) << plain.err;
    // The forms cover a value joined by an equals sign, options before the command, options on
    // both sides of the page, and "--" as the end of the options.
    const std::vector<Arguments> forms = {
        {"report", "--set=KeyWords_SortList=0", "--keywords=valley", kSample},
        {"--set", "KeyWords_SortList=0", "--keywords", "valley", "report", kSample},
        {"--set", "KeyWords_SortList=0", "report", kSample, "--keywords", "valley"},
        {"report", "--set", "KeyWords_SortList=0", "--keywords", "valley", "--", kSample},
    };
    for (const Arguments& arguments : forms)
        EXPECT_EQ(runBinary(arguments).out, plain.out) << shown(arguments);
}

TEST(Conventions, StandardInputIsThePageNamedDash)
{
    const BinaryRun run = runBinary({"report", "-"}, readFile(kSample));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(" File: -\r\n"), std::string::npos);
    const BinaryRun fromFile = runBinary({"report", kSample});
    // The File line differs between the two runs, "-" against a path, so the comparison starts at
    // the Size line after it. If that line were absent, find would give npos and substr would
    // throw, which fails the test.
    EXPECT_EQ(run.out.substr(run.out.find(" Size:")), fromFile.out.substr(fromFile.out.find(" Size:")));

    const BinaryRun rebuilt = runBinary({"rebuild", "-", "--field", "description=Dash"}, readFile(kSample));
    EXPECT_EQ(rebuilt.code, 0) << rebuilt.err;
    EXPECT_NE(rebuilt.out.find("content=\"Dash\""), std::string::npos);
}

TEST(Conventions, UsageErrorsAreOneLineWithTheNearestName)
{
    struct Case {
        Arguments arguments;
        std::string message;
    };
    // A misspelt name brings the nearest known one. Keywords_RemoveDuplicates is treated
    // differently: it is known as a preferences key, so the message names the flag that belongs to
    // it. The last cases are values out of range, such as share 5 of 4, and an option whose value
    // is missing.
    const std::vector<Case> cases = {
        {{}, "no command given; see 'keyloom-cli --help'"},
        {{"reprot", kSample}, "unknown command: reprot (did you mean report?)"},
        {{"rebuild", "--forse", kSample},
         "unknown option: --forse (did you mean --force?); see 'keyloom-cli rebuild --help'"},
        {{"--perfs", "x", "report", kSample}, "unknown option: --perfs (did you mean --prefs?)"},
        {{"report", "--set", "KeyWords_Sorted=0", kSample},
         "unknown option flag: KeyWords_Sorted (did you mean KeyWords_SortList?); 'keyloom-cli flags' lists them"},
        {{"report", "--set", "Keywords_RemoveDuplicates=0", kSample},
         "unknown option flag: Keywords_RemoveDuplicates (that is the preferences key of "
         "KeyWords_RemoveDoubleKeyWordListings)"},
        {{"report", "--set", "KeyWords_SortList", kSample}, "KeyWords_SortList takes 0 or 1"},
        {{"rebuild", kSample, "--field", "descripton=x"},
         "unknown field: descripton (did you mean description?); 'keyloom-cli fields' lists them"},
        {{"rebuild", kSample, "--field", "description"}, "--field: takes NAME=VALUE"},
        {{"report", "--format", "xml", kSample}, "--format"},
        {{"report", "--line-ends", "cr", kSample}, "--line-ends"},
        {{"report"}, "no page given; see 'keyloom-cli report --help'"},
        {{"report", "--shard", "5/4", kSample}, "--shard"},
        {{"report", "--min-matches", "0", kSample}, "--min-matches"},
        {{"report", "--output"}, "--output"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = runBinary(c.arguments);
        EXPECT_EQ(run.code, 2) << shown(c.arguments);
        EXPECT_EQ(lineCount(run.err), 1u) << shown(c.arguments) << ": " << run.err;
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the program's name.
        EXPECT_EQ(run.err.rfind("keyloom-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown(c.arguments) << ": " << run.err;
        // The hint is required even where the message already points to the flags or fields
        // command.
        EXPECT_NE(run.err.find("--help'"), std::string::npos) << run.err;
        // Nothing may reach standard output, so a pipe behind the tool gets no half result from a
        // wrong call.
        EXPECT_EQ(run.out, "") << shown(c.arguments);
    }
}

TEST(Conventions, MessagesNameTheFileAndTheReason)
{
    TempFolder folder;
    // A regular file where a path wants a folder is what produces the "Not a directory" reasons
    // below.
    folder.write("plain", "x");
    const std::string broken = folder.write("broken.html", "<head><title>x</title></head><body>words</body>");
    const std::string empty = folder.write("empty.html", "");
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        Arguments arguments;
        int code;
        std::string message;
    };
    // Where a message ends in a line feed, the reason must be the last thing on its line. The
    // --include case runs on a folder that does hold html files, so it is the pattern that leaves
    // nothing. /dev/null would read as empty without waiting, yet it is refused because it is no
    // regular file.
    const std::vector<Case> cases = {
        {{"report", folder.file("missing.html")},
         1,
         "File Error: Bad Folder or Drive Selection: " + folder.file("missing.html") + ": No such file or directory\n"},
        {{"report", folder.file("plain/")}, 1, folder.file("plain/") + ": Not a directory\n"},
        {{"report", folder.path().string(), "--include", "*.php"}, 1, ": no files below it match --include\n"},
        {{"report", "--dictionary", folder.file("none.txt"), kSample}, 1, "none.txt: No such file or directory\n"},
        {{"--prefs", folder.file("none.txt"), "report", kSample}, 1, "none.txt: No such file or directory\n"},
        {{"rebuild", kSample, "--output", folder.file("plain/out.html")},
         1,
         "Error: Bad Folder or Drive Selection: " + folder.file("plain/out.html") + ": Not a directory\n"},
        {{"report", kSample, "--output", folder.file("plain/report.txt")}, 1, ": Not a directory\n"},
        {{"report", fifo}, 1, "File Error: Bad Folder or Drive Selection: " + fifo + ": not a regular file\n"},
        {{"--prefs", fifo, "report", kSample}, 1, fifo + ": not a regular file\n"},
        {{"report", "--dictionary", "/dev/null", kSample}, 1, "/dev/null: not a regular file\n"},
        {{"rebuild", broken},
         3,
         "WARNING - Page Is Missing Opening <HTML> TAG - not written; use --force to write anyway\n"},
        {{"rebuild", "--force", broken}, 0, "written anyway (--force)\n"},
        {{"report", empty}, 0, "warning: " + empty + " is empty"},
        {{"report", "--format", "json", empty}, 0, "is empty"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = runBinary(c.arguments);
        // A message doesn't imply failure: the forced rebuild and the empty pages write to
        // standard error and still end with 0.
        EXPECT_EQ(run.code, c.code) << shown(c.arguments) << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown(c.arguments) << ": " << run.err;
    }
    // The rebuild must refuse outright and not print a question, since a script could not answer
    // it.
    EXPECT_EQ(runBinary({"rebuild", broken}).err.find("ANYWAY ?"), std::string::npos);
}

TEST(Conventions, MissingStandardDictionaryIsSaid)
{
    TempFolder folder;
    const std::string program = folder.file("keyloom-cli");
    // The copy stands alone in its folder, away from the files that belong to the built program,
    // so the dictionary is not found from there.
    std::filesystem::copy_file(KEYLOOM_CLI_PATH, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string err = keyloom::testing::runProgram(program, {"report", kSample}).err;
    EXPECT_NE(err.find("warning: the standard dictionary"), std::string::npos) << err;
    EXPECT_NE(err.find("words are not filtered"), std::string::npos) << err;
    // The same report from the program in its usual place says nothing, which ties the warning to
    // where the copy stands.
    EXPECT_EQ(runBinary({"report", kSample}).err, "");
}

TEST(Conventions, ReportOutputFileAndLineEnds)
{
    TempFolder folder;
    const std::string crlf = runBinary({"report", kSample}).out;
    // Without a CR LF in the reference, the conversion below would change nothing and the test
    // would prove nothing.
    ASSERT_NE(crlf.find("\r\n"), std::string::npos);
    const std::string output = folder.file("report.txt");
    EXPECT_EQ(runBinary({"report", "--line-ends", "lf", "--output", output, kSample}).out, "");
    std::string lf = crlf;
    // Erasing the CR leaves the position on the LF, from where the search goes on. In "a\r\nb" the
    // match is at 1, the text becomes "a\nb", and the next search starts at 1 and finds none.
    for (std::size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at))
        lf.erase(at, 1);
    EXPECT_EQ(readFile(output), lf);
    // The second run writes to the path that already holds the LF report, so the next check also
    // shows that the file is replaced and not added to.
    EXPECT_EQ(runBinary({"report", "--line-ends=crlf", "--output=" + output, kSample}).code, 0);
    EXPECT_EQ(readFile(output), crlf);
}

TEST(Conventions, RepeatedKeywordsAddUp)
{
    // If a later --keywords replaced an earlier one, "valley" would be lost here and the two
    // reports would differ. The blank after the comma in the single list must not count either.
    const BinaryRun twice = runBinary({"report", "--keywords", "valley", "--keywords", "walnut", kSample});
    const BinaryRun once = runBinary({"report", "--keywords", "valley, walnut", kSample});
    EXPECT_EQ(twice.out, once.out);
    // Equal reports could also mean that both runs dropped the second word, which this rules out.
    EXPECT_NE(twice.out.find("walnut"), std::string::npos);
}
