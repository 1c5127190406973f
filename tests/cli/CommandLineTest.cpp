/*
 * Tests the parser with a made-up command, and the helpers that suggest a near name for a mistyped
 * word. The command's action only counts its runs, so the test can look at what parsing left
 * behind: the bound variables and the shared list of analysis settings.
 */
#include "CommandLine.h"
#include "NearestName.h"

#include <gtest/gtest.h>

#include <sstream>

using keyloom::cli::CliContext;
using keyloom::cli::CommandLine;

namespace {

struct Parsed {
    int code;
    std::string out;
    std::string err;
};

} // namespace

// A command added the way every command is gets the analysis options before and
// after it, in command-line order, its own options and its help.
TEST(CommandLine, AddedCommandSharesTheAnalysisOptions)
{
    CommandLine line;
    std::string page;
    bool strict = false;
    int runs = 0;
    CLI::App& command = line.addCommand("probe", "a command for the test", [&](const CliContext&) {
        ++runs;
        return 0;
    });
    // CLI11 keeps references to `page` and `strict` and fills them while run() parses, so both
    // have to outlive that call.
    command.add_option("PAGE", page)->required();
    command.add_flag("--strict", strict);
    keyloom::cli::addAnalysisOptions(command, line.analysis());

    std::istringstream in;
    std::ostringstream out, err;
    const CliContext context{out, err, in, "."};
    EXPECT_EQ(line.run({"--set", "KeyWords_SortList=0", "probe", "p.html", "--strict", "--set=KeyWords_SortList=1",
                        "--keywords", "a", "--keywords", "b"},
                       context),
              0)
        << err.str();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(page, "p.html");
    EXPECT_TRUE(strict);
    const auto& settings = line.analysis().settings;
    // Four options give three entries: the two --set uses stay apart in the order given, 0 and
    // then 1, while the repeated --keywords are joined into "a, b".
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0].value, "KeyWords_SortList");
    EXPECT_FALSE(settings[0].flagValue);
    EXPECT_TRUE(settings[1].flagValue);
    EXPECT_EQ(settings[2].value, "a, b");

    // A fresh object keeps the first run's results out of the help test.
    CommandLine helpLine;
    helpLine.addCommand("probe", "a command for the test", [](const CliContext&) { return 0; });
    std::ostringstream help;
    EXPECT_EQ(helpLine.run({"probe", "--help"}, {help, err, in, "."}), 0);
    EXPECT_NE(help.str().find("a command for the test"), std::string::npos);
}

TEST(NearestName, SuggestsOnlyCloseNames)
{
    const std::vector<std::string> names = {"report", "rebuild", "flags", "fields", "--force", "--format"};
    // The first five have swapped letters, another case, a wrong letter or a missing one; the last
    // three are not near any name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"reprot", "report"},
        {"REBUILD", "rebuild"},
        {"feilds", "fields"},
        {"--forse", "--force"},
        {"--formt", "--format"},
        {"xyz", ""},
        {"", ""},
        {"frobnicate", ""},
    };
    for (const auto& [word, nearest] : cases)
        EXPECT_EQ(keyloom::cli::nearestName(word, names), nearest) << word;
    EXPECT_EQ(keyloom::cli::suggestion("flag", names), " (did you mean flags?)");
    EXPECT_EQ(keyloom::cli::suggestion("zzzzzz", names), "");
}
