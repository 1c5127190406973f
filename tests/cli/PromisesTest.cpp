// What the help, the manual and the README promise of the command line, through
// the real executable: options on either side of the command, "-" wherever a
// page can stand, --output over many pages, help, and the messages of bad usage.
#include "CliRun.h"
#include "TempFolder.h"

#include "site/CsvTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using keyloom::testing::readFile;
using keyloom::testing::TempFolder;
using Arguments = std::vector<std::string>;

namespace {

// The page lies in the source tree, so the tests only read it; those that need a changed page or a
// second one write its text into a TempFolder.
const std::string kSample = std::string(KEYLOOM_SOURCE_DIR) + "/examples/sample.html";

// Runs the real program and hands back its exit code and both output streams. Without `input` the
// optional stays empty, and the program then finds an empty standard input; a test of "-" has to
// pass the page's text here.
keyloom::testing::CliRun run(const Arguments& args, const std::optional<std::string>& input = std::nullopt)
{
    keyloom::testing::ProgramSetup setup;
    setup.input = input;
    return keyloom::testing::runCliProgram(args, setup);
}

// Puts an argument list into a failure message. GoogleTest prints each string in quotes, so an
// empty argument or one with spaces stays visible.
std::string shown(const Arguments& args) { return ::testing::PrintToString(args); }

} // namespace

// Each of a command's own options, given before the command, gives what it gives after.
TEST(Promises, CommandOptionsWorkOnEitherSide)
{
    // Holds the two files that the --output runs at the end of the test write; the cases in the
    // table print to standard output.
    TempFolder folder;
    const std::string outputBefore = folder.file("before.txt");
    const std::string outputAfter = folder.file("after.txt");
    // Both lists hold the same options, values and pages, and differ in where the options stand
    // relative to the command.
    struct Case {
        Arguments before; // the options, then the command and the rest
        Arguments after;
    };
    // The table also mixes the spellings "--words=3" and "--jobs 2", and in some of the later
    // forms puts the options behind the page, so position and spelling are tried together.
    const std::vector<Case> cases = {
        {{"--jobs", "2", "report", kSample}, {"report", kSample, "--jobs", "2"}},
        {{"--format", "json", "--words=3", "report", kSample}, {"report", "--format", "json", "--words=3", kSample}},
        {{"--line-ends", "lf", "--set", "KeyWords_SortList=0", "report", kSample},
         {"--set", "KeyWords_SortList=0", "report", "--line-ends", "lf", kSample}},
        {{"--summary", "csv", "report", kSample, kSample}, {"report", "--summary", "csv", kSample, kSample}},
        {{"--rule", "title-length=10-20", "--focus", "oak", "--fail-on", "error", "check", kSample},
         {"check", "--rule", "title-length=10-20", "--focus", "oak", "--fail-on", "error", kSample}},
        {{"--field", "description=Oak", "rebuild", kSample}, {"rebuild", kSample, "--field", "description=Oak"}},
    };
    for (const Case& c : cases) {
        const auto before = run(c.before);
        const auto after = run(c.after);
        // The two runs are compared with each other and not with a fixed code, so a case may end
        // with any code as long as both orders end alike.
        EXPECT_EQ(before.code, after.code) << shown(c.before) << ": " << before.err;
        EXPECT_EQ(before.err, after.err) << shown(c.before);
        EXPECT_EQ(before.out, after.out) << shown(c.before);
        // Two runs that both failed without printing a report would agree in everything above;
        // asking for some output keeps such a pair from passing.
        EXPECT_NE(after.out, "") << shown(c.after);
    }
    // --output before the command writes the same file.
    EXPECT_EQ(run({"--output", outputBefore, "report", kSample}).code, 0);
    EXPECT_EQ(run({"report", kSample, "--output", outputAfter}).code, 0);
    // The files are compared only with each other, so the two exit codes above are what shows that
    // the runs succeeded.
    EXPECT_EQ(readFile(outputBefore), readFile(outputAfter));

    // An option of another command is refused without suggesting its own name.
    const auto misplaced = run({"--jobs", "2", "flags"});
    EXPECT_EQ(misplaced.code, 2);
    // The whole message is compared, so an added "did you mean" hint would fail here. That it
    // points to the help of `flags` shows that the command was recognised although the option came
    // first.
    EXPECT_EQ(misplaced.err, "keyloom-cli: unknown option: --jobs; see 'keyloom-cli flags --help'\n");
}

// "-" reads the page from standard input in every form of report.
TEST(Promises, StandardInputWorksWhereverAPageCan)
{
    // The text sent as standard input is the same page that the file runs read, so the two reports
    // may differ only in the name they give it.
    const std::string page = readFile(kSample);
    const auto csv = run({"report", "--summary", "csv", "-"}, page);
    EXPECT_EQ(csv.code, 0) << csv.err;
    const auto csvOfFile = run({"report", "--summary", "csv", kSample});
    // The row has to start right after the header's line end with "-" as its file name. It is an
    // ASSERT because the cut below needs a line end and a comma: without them `find` gives npos
    // and `substr` throws.
    ASSERT_NE(csv.out.find("\n-,983,"), std::string::npos) << csv.out;
    // Finds the end of the header line, then the first comma after it, and keeps the text from
    // there: "header\n-,983,..." becomes ",983,...". The file's row loses its path in the same
    // way. This holds as long as the path of the source folder has no comma in it.
    const auto afterFileName = [](const std::string& text) { return text.substr(text.find(',', text.find('\n'))); };
    EXPECT_EQ(afterFileName(csv.out), afterFileName(csvOfFile.out));

    const auto jsonl = run({"report", "--format", "jsonl", "-"}, page);
    EXPECT_EQ(jsonl.code, 0) << jsonl.err;
    // `rfind` with position 0 can match only at the very start, so this asks whether the output
    // begins with the schema key.
    EXPECT_EQ(jsonl.out.rfind("{\"schema\":", 0), 0u) << jsonl.out;
    EXPECT_NE(jsonl.out.find("\"file\":\"-\""), std::string::npos);

    const auto mixed = run({"report", "-", kSample}, page);
    EXPECT_EQ(mixed.code, 0) << mixed.err;
    EXPECT_NE(mixed.out.find(" File: -\r\n"), std::string::npos);
    EXPECT_NE(mixed.out.find(" File: " + kSample + "\r\n"), std::string::npos);

    // check over "-" and a file: both audited, and the same title across them found.
    const auto checked = run({"check", "--format", "jsonl", "-", kSample}, page);
    // The code is 0 although a finding is expected below: without --fail-on, findings do not
    // change how the run ends.
    EXPECT_EQ(checked.code, 0) << checked.err;
    EXPECT_NE(checked.out.find("\"file\":\"-\""), std::string::npos);
    EXPECT_NE(checked.out.find("site-duplicate-title"), std::string::npos) << checked.out;
    // Standard input can be read through once, so it cannot be both the list of files and a page;
    // that is bad usage, code 2.
    EXPECT_EQ(run({"check", "--files-from", "-", "-"}, page).code, 2);

    const auto both = run({"report", "--files-from", "-", "-"}, page);
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.err.find("cannot both read standard input"), std::string::npos) << both.err;
}

// --output takes the whole output of a run over many pages, in every format.
TEST(Promises, OutputTakesTheWholeRunOverManyPages)
{
    TempFolder folder;
    // The same text under another name, so the run covers two pages and not one page named twice.
    const std::string second = folder.write("second.html", readFile(kSample));
    // All the forms write to this one path in turn. Each comparison therefore also shows that the
    // former content was replaced: text added to the old output would not match.
    const std::string file = folder.file("out");
    for (const Arguments& form : std::vector<Arguments>{{"--format", "text"},
                                                        {"--format", "json"},
                                                        {"--format", "jsonl"},
                                                        {"--summary", "csv"},
                                                        {"--summary", "json"}}) {
        // For the first form this becomes `report SAMPLE SECOND --format text`, and `written` is
        // the same list with `--output FILE` at its end, so the destination is the one difference
        // between the two runs.
        Arguments printed = {"report", kSample, second};
        printed.insert(printed.end(), form.begin(), form.end());
        Arguments written = printed;
        written.insert(written.end(), {"--output", file});
        const auto toOut = run(printed);
        const auto toFile = run(written);
        EXPECT_EQ(toFile.code, 0) << shown(written) << ": " << toFile.err;
        // With --output nothing may be left on standard output, or a script would get part of the
        // report twice.
        EXPECT_EQ(toFile.out, "") << shown(written);
        EXPECT_EQ(readFile(file), toOut.out) << shown(written);
    }
    // The folder "nosuch" is never made, so the file cannot be opened. That is a failure of the
    // run, code 1, and not bad usage, code 2; the message has to name the path.
    const auto unwritable = run({"report", kSample, second, "--output", folder.file("nosuch/out")});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("nosuch/out"), std::string::npos);
}

// The help is reached by --help and by the `help` command, and both ways have to print the same
// text, for the program as for a single command.
TEST(Promises, HelpNamesEveryCommandAndRefusesAnUnknownOne)
{
    const auto main = run({"--help"});
    EXPECT_NE(main.out.find("  help "), std::string::npos) << main.out;
    EXPECT_NE(main.out.find("4 a finding at or above --fail-on"), std::string::npos);
    EXPECT_EQ(run({"help"}).out, main.out);
    EXPECT_EQ(run({"help", "report"}).out, run({"report", "--help"}).out);

    const auto unknown = run({"help", "reprot"});
    EXPECT_EQ(unknown.code, 2);
    // The refusal goes to standard error alone, so output that is piped onwards stays empty.
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "keyloom-cli: unknown command: reprot (did you mean report?); see 'keyloom-cli --help'\n");

    // A command's help ends with its own notes, not the program's footer; one style throughout.
    for (const std::string command : {"report", "rebuild", "merge", "flags", "fields", "check"}) {
        // The loop variable is a std::string because the list holds plain literals; each copy can
        // then go into the argument list and the failure message.
        const std::string help = run({command, "--help"}).out;
        EXPECT_EQ(help.find("Run 'keyloom-cli COMMAND --help'"), std::string::npos) << command;
        // Each of these pieces belongs to another way of writing options and values. Finding one
        // means that some option's help has left the common style.
        for (const std::string odd : {"REQUIRED", "{.bak}", "TEXT ...", ":{"})
            EXPECT_EQ(help.find(odd), std::string::npos) << command << ": " << odd;
    }
    // The brackets include the "=": the suffix may be left out, but when given it has to be joined
    // on. The last case of the next test gets the matching message.
    EXPECT_NE(run({"rebuild", "--help"}).out.find("--backup[=SUFFIX]"), std::string::npos);
}

// Code 2 stands for a command line that makes no sense, code 1 for a sensible one whose input
// could not be read.
TEST(Promises, BadUsageSaysWhatIsWanted)
{
    // `message` is a piece of the expected text and may stand anywhere in standard error, so a
    // case pins down the part that helps the user and leaves the rest free.
    struct Case {
        Arguments arguments;
        int code;
        std::string message;
    };
    // Some cases look alike but take different paths: "--words -2" has a value that starts like an
    // option, "--jobs=" an empty value, and "--jobs abc" one that is no number. The web address is
    // tried alone and beside a readable page, and fails both times.
    const std::vector<Case> cases = {
        {{"report", "--words", "-2", kSample}, 2, "--words: takes a whole number 0 or more, not -2"},
        {{"report", "--jobs", "abc", kSample}, 2, "--jobs: takes a whole number from 1 to 1024, not abc"},
        {{"report", "--min-matches", "100", kSample}, 2, "--min-matches: takes a whole number from 1 to 99"},
        {{"merge", "--summary", "csv", "--rule", "link-brokn=off", kSample},
         2,
         "--rule: unknown rule: link-brokn (did you mean link-broken?)"},
        {{"report", "--format=", kSample}, 2, "--format: needs a value, one of text|json|json-v1|jsonl;"},
        {{"check", "--fail-on=", kSample}, 2, "--fail-on: needs a value, one of error|warning|notice;"},
        {{"report", "--format=xml", kSample}, 2, "--format: xml not in {text,json,json-v1,jsonl}"},
        {{"report", "--jobs=", kSample}, 2, "--jobs: takes a whole number from 1 to 1024, not an empty value"},
        {{"check", "--rule", "title-lenght=30-60", kSample},
         2,
         "unknown rule: title-lenght (did you mean title-length?); 'keyloom-cli check --list-rules' lists them"},
        {{"check", "--keywords", "oak", kSample}, 2, "check: --keywords changes the word analysis"},
        {{"check", kSample, "--set", "KeyWords_SortList=0"}, 2, "check: --set changes the word analysis"},
        {{"report", "https://example.org/"}, 1, "the web address was taken as a file name"},
        {{"report", "https://example.org/", kSample}, 1, "the web address was taken as a file name"},
        {{"report", "--files-from", "nosuch.txt", kSample}, 1, "nosuch.txt: No such file or directory"},
        {{"rebuild", "--output=", kSample}, 2, "--output: needs a file name"},
        {{"rebuild", "--in-place", "--backup", ".orig", kSample},
         2,
         "(--backup takes its value after '=', as in --backup=.orig)"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.code, c.code) << shown(c.arguments) << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << shown(c.arguments) << ": " << result.err;
    }
    // The dry run's byte count is plain digits, for scripts.
    TempFolder folder;
    // The 5000 spaces bring the count to four digits, where a separator for thousands would
    // appear. The check below wants a 5 as the first digit, so the padding and the size of the
    // sample belong together: 5983 fits, 6100 would not.
    const std::string big = folder.write("big.html", readFile(kSample) + std::string(5000, ' '));
    const auto dry = run({"rebuild", "--dry-run", "--in-place", big});
    EXPECT_NE(dry.out.find("would write 5"), std::string::npos) << dry.out;
    // This looks through the whole output, which can name the page as well, so it also relies on a
    // temporary path without a comma.
    EXPECT_EQ(dry.out.find(','), std::string::npos) << dry.out;
    // The summary reads the pages in the character set --encoding names.
    EXPECT_NE(run({"report", "--summary", "csv", "--encoding", "ISO-8859-5", kSample}).out.find(",ISO-8859-5,"),
              std::string::npos);
    // The options check does take change its findings.
    EXPECT_EQ(run({"check", "--encoding", "ISO-8859-5", kSample}).code, 0);
}

namespace {

// The cells of the CSV summary's one page, by column name.
std::map<std::string, std::string> summaryRow(const std::string& csv)
{
    // Filled by `parseCsv` when the text cannot be read, and shown in the failure message below.
    std::string problem;
    const auto table = keyloom::site::parseCsv(csv, problem);
    // Two rows are wanted, the header and one page. This can only be an EXPECT, as ASSERT needs a
    // function that returns void; so the same condition is asked again before the rows are used.
    EXPECT_TRUE(table && table->size() == 2) << problem << csv;
    std::map<std::string, std::string> row;
    if (table && table->size() == 2)
        for (std::size_t i = 0; i < (*table)[0].size(); ++i)
            row[(*table)[0][i]] = (*table)[1][i];
    // After a failure the map is empty, and the caller's `row.at(...)` throws, which GoogleTest
    // reports as a failed test.
    return row;
}

// With the lengths left wide open, so that a width is checked whatever the length.
bool checkFinds(const std::string& page, const std::string& rule, const std::string& code)
{
    // The given rule stands last because a later setting of the same rule replaces an earlier one:
    // "title-length=1-50" has to win over the wide 1-1000 before it.
    const Arguments args = {"check", "--rule", "title-length=1-1000", "--rule", "description-length=1-1000", "--rule",
                            rule,    page};
    // The brackets make the code match as a whole and not as part of a longer one. A run that
    // fails prints no finding and also gives false, so every expected false below is paired with
    // an expected true for the same rule.
    return run(args).out.find("[" + code + "]") != std::string::npos;
}

} // namespace

// The summary shows the title and description as the audit reads them, measured
// as the audit measures them, with the page's codes and head beside them.
TEST(Promises, SummaryShowsWhatTheAuditMeasures)
{
    TempFolder folder;
    // The text is chosen so that its raw and its read forms differ: named and numbered references,
    // quotes that CSV has to escape, and runs of spaces in the title and the heading.
    const std::string page = folder.write(
        "page.html", "<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
                     "<title>Tom &amp; Jerry &#8212; &quot;the   chase&quot; through the old oak house</title>"
                     "<meta name=\"description\" content=\"Tom &amp; Jerry run through &quot;the house&quot;.\">"
                     "<link rel=\"canonical\" href=\"https://example.org/tom\">"
                     "<meta property=\"og:title\" content=\"Tom &amp; Jerry\"></head>"
                     "<body><h1>The  chase</h1><p>words</p></body></html>");
    const auto row = summaryRow(run({"report", "--summary", "csv", page}).out);
    // "&#8212;" has become the three UTF-8 bytes of U+2014, the three spaces before "chase" are
    // one, and `parseCsv` has already taken away the quoting of the cell.
    EXPECT_EQ(row.at("title"), "Tom & Jerry \xE2\x80\x94 \"the chase\" through the old oak house");
    EXPECT_EQ(row.at("description"), "Tom & Jerry run through \"the house\".");
    EXPECT_EQ(row.at("canonical"), "https://example.org/tom");
    EXPECT_EQ(row.at("lang"), "fr");
    EXPECT_EQ(row.at("h1"), "The chase");
    EXPECT_EQ(row.at("og_title"), "Tom & Jerry");
    // Together these two lines say that the code is in the cell but not at its start: `rfind` with
    // position 0 looks nowhere else, while `find` searches the whole cell.
    EXPECT_EQ(row.at("codes").rfind("description-too-short", 0), std::string::npos) << row.at("codes");
    EXPECT_NE(row.at("codes").find("description-too-short"), std::string::npos) << row.at("codes");

    // A bound one below the summary's measure is crossed, the measure itself is not.
    const int chars = std::stoi(row.at("title_chars"));
    const int pixels = std::stoi(row.at("title_pixels"));
    const int descriptionChars = std::stoi(row.at("description_chars"));
    const int descriptionPixels = std::stoi(row.at("description_pixels"));
    // If the summary says 51 characters, the range 1-50 has to report the title and 1-51 has to
    // accept it. An audit that counted bytes or undecoded references would miss one of the two.
    EXPECT_TRUE(checkFinds(page, "title-length=1-" + std::to_string(chars - 1), "title-too-long"));
    EXPECT_FALSE(checkFinds(page, "title-length=1-" + std::to_string(chars), "title-too-long"));
    // The width rule takes one number, the upper bound, where the length rule takes a range.
    EXPECT_TRUE(checkFinds(page, "title-width=" + std::to_string(pixels - 1), "title-too-wide"));
    EXPECT_FALSE(checkFinds(page, "title-width=" + std::to_string(pixels), "title-too-wide"));
    // This description is reported as too short under the default rule; the range from 1 keeps the
    // lower bound out of the comparison.
    EXPECT_TRUE(
        checkFinds(page, "description-length=1-" + std::to_string(descriptionChars - 1), "description-too-long"));
    EXPECT_FALSE(checkFinds(page, "description-length=1-" + std::to_string(descriptionChars), "description-too-long"));
    EXPECT_TRUE(checkFinds(page, "description-width=" + std::to_string(descriptionPixels - 1), "description-too-wide"));
    EXPECT_FALSE(checkFinds(page, "description-width=" + std::to_string(descriptionPixels), "description-too-wide"));

    // Through the shards' JSONL and merge, the same row.
    const std::string shard = folder.file("shard.jsonl");
    // An ASSERT, because the merges below read this shard and would say nothing useful without it.
    ASSERT_EQ(run({"report", "--format", "jsonl", "--output", shard, page}).code, 0);
    EXPECT_EQ(run({"merge", "--summary", "csv", shard}).out, run({"report", "--summary", "csv", page}).out);

    // The mark is three bytes in front of an otherwise unchanged table. The merge has to give the
    // same bytes, and with a JSON summary --bom is bad usage in both commands.
    const auto marked = run({"report", "--summary", "csv", "--bom", page});
    EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + run({"report", "--summary", "csv", page}).out);
    EXPECT_EQ(run({"report", "--summary", "json", "--bom", page}).code, 2);
    EXPECT_EQ(run({"merge", "--summary", "csv", "--bom", shard}).out, marked.out);
    EXPECT_EQ(run({"merge", "--summary", "json", "--bom", shard}).code, 2);
}
