/*
 * Runs whole command lines and checks their exit codes, output and written files. The SiteFolder
 * tests share thirty generated pages, built anew for each test, and many compare two runs that
 * must agree byte for byte, such as one job with eight or merged shards with a single run. The
 * rebuild tests write their own pages and CSV table and read the pages back, since what stays
 * untouched counts as much as what is written. Exit code 1 stands for failed input or output, 2
 * for wrong usage, 3 for a refused rebuild, 4 for --fail-on.
 */
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

using keyloom::testing::TempFolder;
using CliResult = keyloom::testing::CliRun;

namespace {

CliResult cli(const std::vector<std::string>& args) { return keyloom::testing::runCli(args); }

// A small site: pages of different sizes and words, two sharing a title, one
// without a description, and a file that is no page.
class SiteFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page number decides everything: page i lies in section i % 4, so pages 7 and 21 with
        // the shared title are section3/p7.html and section1/p21.html, and page 12 without a
        // description is section0/p12.html. The tests below name such paths, so a change to the
        // rule or to the count of thirty has to be made there too.
        for (int i = 0; i < 30; ++i) {
            const std::string title = i == 7 || i == 21 ? "Shared Title" : "Page " + std::to_string(i);
            const std::string description =
                i == 12 ? "" : "<meta name=\"description\" content=\"About " + std::to_string(i) + "\">";
            std::string body;
            // Page i gets 13 * i words out of i + 3 different ones: page 0 has an empty body, page
            // 2 has 26 words from word0 to word4.
            for (int w = 0; w < i * 13; ++w)
                body += "word" + std::to_string(w % (i + 3)) + " ";
            write("section" + std::to_string(i % 4) + "/p" + std::to_string(i) + ".html",
                  "<html><head><title>" + title + "</title><meta name=\"keywords\" content=\"word1, word2\">" +
                      description + "</head><body>" + body + "</body></html>");
        }
        write("section0/notes.txt", "not a page");
    }

    void write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories((m_folder.path() / name).parent_path());
        m_folder.write(name, bytes);
    }

    std::string site() const { return m_folder.path().string(); }

    TempFolder m_folder;
};

} // namespace

TEST_F(SiteFolder, OutputIsTheSameWhateverTheNumberOfJobs)
{
    for (const std::vector<std::string>& format : {std::vector<std::string>{"--format", "text"},
                                                   {"--format", "json"},
                                                   {"--format", "jsonl"},
                                                   {"--summary", "csv"},
                                                   {"--summary", "json"}}) {
        std::vector<std::string> one = {"report", format[0], format[1], "--jobs", "1", site()};
        std::vector<std::string> eight = one;
        eight[4] = "8";
        const CliResult serial = cli(one);
        const CliResult parallel = cli(eight);
        ASSERT_EQ(serial.code, 0) << format[1] << serial.err;
        // Two empty outputs would be equal as well, so the comparison needs this first.
        EXPECT_FALSE(serial.out.empty()) << format[1];
        EXPECT_EQ(serial.out, parallel.out) << format[1];
    }
}

TEST_F(SiteFolder, TextReportsFollowOneAnotherAsForOnePageEach)
{
    const CliResult many = cli({"report", site() + "/section1/p1.html", site() + "/section2/p2.html"});
    const CliResult first = cli({"report", site() + "/section1/p1.html"});
    const CliResult second = cli({"report", site() + "/section2/p2.html"});
    ASSERT_EQ(many.code, 0) << many.err;
    EXPECT_EQ(many.out, first.out + second.out);
}

TEST_F(SiteFolder, JsonLinesHoldOnePageEachInPathOrder)
{
    const CliResult run = cli({"report", "--format", "jsonl", site()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line, previousFile;
    int count = 0;
    while (std::getline(lines, line)) {
        // The key with its quotes, colon and opening quote is 8 characters, so start is the first
        // character of the path; the path ends at the next quote.
        const std::size_t start = line.find("\"file\":\"") + 8;
        const std::string file = line.substr(start, line.find('"', start) - start);
        // Strict and by bytes, so a page given twice fails, and p12.html comes before p4.html in
        // section0.
        EXPECT_LT(previousFile, file);
        // The page's audit findings (these pages name no language), then its summary.
        EXPECT_NE(line.find(",\"findings\":[{\"code\":"), std::string::npos) << line;
        EXPECT_NE(line.find("\"code\":\"lang-missing\""), std::string::npos) << line;
        EXPECT_NE(line.find("],\"summary\":{\"sequence\":" + std::to_string(count) + ","), std::string::npos);
        previousFile = file;
        ++count;
    }
    EXPECT_EQ(count, 30);
}

TEST_F(SiteFolder, ShardsMergeIntoTheSummaryOfOneRun)
{
    for (const std::string format : {"csv", "json"}) {
        const CliResult whole = cli({"report", "--summary", format, site()});
        ASSERT_EQ(whole.code, 0) << whole.err;
        std::vector<std::string> merge = {"merge", "--summary", format};
        std::size_t lines = 0;
        for (int k = 1; k <= 3; ++k) {
            const CliResult shard = cli({"report", "--format", "jsonl", "--shard", std::to_string(k) + "/3", site()});
            ASSERT_EQ(shard.code, 0) << shard.err;
            lines += static_cast<std::size_t>(std::count(shard.out.begin(), shard.out.end(), '\n'));
            // The shard files land in the folder being reported on, so the runs for json meet
            // those written for csv; like notes.txt they must not be taken for pages, or the 30
            // lines and the summaries would be off.
            merge.push_back(m_folder.write("shard" + std::to_string(k) + ".jsonl", shard.out));
        }
        EXPECT_EQ(lines, 30u);
        const CliResult merged = cli(merge);
        ASSERT_EQ(merged.code, 0) << merged.err;
        EXPECT_EQ(merged.out, whole.out) << format;
    }
}

TEST_F(SiteFolder, SummaryNamesThePagesOfEachFindingAcrossPages)
{
    const CliResult run = cli({"report", "--summary", "csv", site()});
    ASSERT_EQ(run.code, 0) << run.err;
    // section1/p21.html sorts before section3/p7.html, so a list of both pages in path order would
    // not match: p7 has to come straight after the colon.
    EXPECT_NE(run.out.find("site-duplicate-title (2 pages): " + site() + "/section3/p7.html"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("site-missing-description"), std::string::npos);
}

TEST_F(SiteFolder, FailOnCoversFindingsAcrossPages)
{
    // Page 12's missing description is an error of its own audit; the shared title a warning across pages.
    const std::vector<std::pair<std::string, int>> cases = {{"notice", 4}, {"warning", 4}, {"error", 4}};
    for (const auto& [severity, code] : cases)
        EXPECT_EQ(cli({"report", "--summary", "csv", "--fail-on", severity, site()}).code, code) << severity;

    // With every rule listed off (the page's and the site graph's), only the findings across
    // pages are left to fail on. A rule's line is "CODE (SEVERITY): ..."; headings are not.
    std::vector<std::string> quiet = {"check", site()};
    // The codes are read from the tool's own list, so a rule added later is switched off here
    // without a change to this test.
    std::istringstream rules(cli({"check", "--list-rules"}).out);
    std::vector<std::string> listed;
    for (std::string line; std::getline(rules, line);)
        if (const std::size_t space = line.find(' '); space != std::string::npos && line.compare(space, 2, " (") == 0)
            listed.push_back(line.substr(0, space));
    // Known codes that must be among those picked up: if the listing's layout changes and the loop
    // finds nothing, this names the cause before the runs below fail for a less obvious reason.
    for (const std::string code : {"lang-missing", "link-broken", "page-orphan", "sitemap-invalid"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), code), listed.end()) << code;
    for (const std::string& code : listed)
        quiet.insert(quiet.end(), {"--rule", code + "=off"});
    // What remains across pages is at most a warning, so the level warning gives 4 and the level
    // error gives 0.
    for (const auto& [severity, code] : std::vector<std::pair<std::string, int>>{{"warning", 4}, {"error", 0}}) {
        std::vector<std::string> args = quiet;
        args.insert(args.end(), {"--fail-on", severity});
        const CliResult run = cli(args);
        EXPECT_EQ(run.code, code) << severity << run.err;
        EXPECT_EQ(run.out.find("[lang-missing]"), std::string::npos);
        EXPECT_EQ(run.out.find("[page-orphan]"), std::string::npos);
        EXPECT_NE(run.out.find("warning: 2 pages have the title \"Shared Title\" [site-duplicate-title]\n    " +
                               site() + "/section1/p21.html\n    " + site() + "/section3/p7.html\n"),
                  std::string::npos)
            << run.out;
    }
}

TEST_F(SiteFolder, CheckAuditsEveryPageInPathOrderWhateverTheNumberOfJobs)
{
    for (const std::string format : {"text", "json", "jsonl", "sarif"}) {
        const CliResult serial = cli({"check", "--format", format, "--jobs", "1", site()});
        const CliResult parallel = cli({"check", "--format", format, "--jobs", "8", site()});
        ASSERT_EQ(serial.code, 0) << format << serial.err;
        EXPECT_EQ(serial.out, parallel.out) << format;
        EXPECT_NE(serial.out.find("site-duplicate-title"), std::string::npos) << format;
        EXPECT_NE(serial.out.find("site-missing-description"), std::string::npos) << format;
    }
    // Each page's block is what checking it alone gives.
    const std::string one = site() + "/section1/p1.html";
    const std::string two = site() + "/section2/p2.html";
    // Neither shares a title or a description: nothing across pages follows.
    EXPECT_EQ(cli({"check", one, two}).out, cli({"check", one}).out + cli({"check", two}).out);
}

TEST_F(SiteFolder, CheckTakesTheWalkOptionsAndItsJsonLinesMerge)
{
    // The include pattern fits p1.html and p10.html to p19.html; the exclusion takes out p10, p14
    // and p18, the ones with i % 4 == 2.
    const CliResult section = cli({"check", "--include", "p1*.html", "--exclude", "section2", site()});
    ASSERT_EQ(section.code, 0) << section.err;
    for (const std::string page : {"/section1/p1.html", "/section3/p11.html", "/section1/p13.html"})
        EXPECT_NE(section.out.find(site() + page + ": "), std::string::npos) << page;
    EXPECT_EQ(section.out.find("/section2/"), std::string::npos);

    const CliResult lines = cli({"check", "--format", "jsonl", site()});
    ASSERT_EQ(lines.code, 0) << lines.err;
    // The search from size() - 2 steps over the final line end, so its result plus 1 is where the
    // last line starts: the findings across pages must be that last line.
    EXPECT_EQ(lines.out.rfind("{\"siteFindings\":[{\"code\":\"site-duplicate-title\""),
              lines.out.rfind('\n', lines.out.size() - 2) + 1);
    const CliResult merged = cli({"merge", "--summary", "csv", m_folder.write("check.jsonl", lines.out)});
    ASSERT_EQ(merged.code, 0) << merged.err;
    EXPECT_EQ(merged.out, cli({"report", "--summary", "csv", site()}).out);
}

TEST_F(SiteFolder, UnreadablePagesAreReportedAndTheRunGoesOn)
{
    // A pipe nobody writes to: a plain open for reading would wait without end, so a tool that
    // tried to read it would hang this test instead of failing it. Its owner may read it, so the
    // refusal is not about permissions.
    ASSERT_EQ(::mkfifo((site() + "/pipe.html").c_str(), 0600), 0);
    // The list mixes CRLF and LF ends and has an empty line: a carriage return left on a name
    // would make even p1.html impossible to find, and the line count below would be short.
    const std::string list = m_folder.write("list.txt", site() + "/section1/p1.html\r\n\r\n" + site() +
                                                            "/gone.html\r\n" + site() + "/pipe.html\n");
    const CliResult run = cli({"report", "--summary", "csv", "--files-from", list});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("gone.html"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File Error: Bad Folder or Drive Selection: " + site() + "/pipe.html"), std::string::npos)
        << run.err;
    // The header and the one page that could be read.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
}

TEST_F(SiteFolder, SummaryOutputGoesToItsFile)
{
    const std::string file = m_folder.file("summary.csv");
    const CliResult run = cli({"report", "--summary", "csv", "--summary-output", file, site()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(keyloom::testing::readFile(file), cli({"report", "--summary", "csv", site()}).out);
    EXPECT_EQ(cli({"report", "--summary", "csv", "--summary-output", site() + "/no/such/folder/s.csv", site()}).code,
              1);
}

TEST(SiteCliUsage, BadValuesAreUsageErrors)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"report", "--jobs", "0", "x"},
                                                 {"report", "--shard", "5/4", "x"},
                                                 {"report", "--summary", "xml", "x"},
                                                 {"report", "--fail-on", "info", "x"},
                                                 {"merge", "a.jsonl"},
                                                 {"rebuild", "a.html", "b.html"}})
        EXPECT_EQ(cli(args).code, 2) << args[1] << ' ' << args[2];
}

TEST(SiteCliUsage, AnEmptyOutputFileNameIsAUsageError)
{
    TempFolder folder;
    const std::string page = folder.write("p.html", "<html><head><title>P</title></head><body>p</body></html>");
    // merge gets a page, which is no JSONL, and still has to complain about the file name, so the
    // name is looked at before the input is.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "--output", "", page},
          {"check", "--output", "", page},
          {"report", "--summary", "csv", "--summary-output", "", page},
          {"rebuild", "--output", "", page},
          {"merge", "--summary-output", "", page},
          {"sitemap", "--base-url", "https://e.org/", "--output", "", folder.path().string()}}) {
        const CliResult run = cli(args);
        EXPECT_EQ(run.code, 2) << args[0] << ' ' << args[1];
        EXPECT_NE(run.err.find("needs a file name"), std::string::npos) << run.err;
    }
}

TEST(RebuildFromCsv, EveryPageIsCheckedBeforeTheFirstIsWritten)
{
    TempFolder folder;
    const std::string good = folder.write("good.html", "<html><head><title>Old</title></head><body>text</body></html>");
    const std::string broken = folder.write("broken.html", "<head><title>x</title></head><body>words</body>");
    // Quoted by the CSV rules: the first description reads Oak, and "ash" once the doubled quotes
    // are undone. The good page has the first row, so writing row by row would already have
    // changed it when broken.html, which has no html tag, is refused.
    const std::string table =
        folder.write("fields.csv", "file,description\n" + good + ",\"Oak, and \"\"ash\"\"\"\n" + broken + ",Other\n");

    const CliResult refused = cli({"rebuild", "--from-csv", table});
    EXPECT_EQ(refused.code, 3) << refused.err;
    EXPECT_NE(refused.err.find("nothing written"), std::string::npos) << refused.err;
    EXPECT_EQ(keyloom::testing::readFile(good), "<html><head><title>Old</title></head><body>text</body></html>");

    const CliResult dryRun = cli({"rebuild", "--from-csv", table, "--force", "--dry-run"});
    EXPECT_EQ(dryRun.code, 0) << dryRun.err;
    EXPECT_EQ(dryRun.out, good + ": would be rewritten\n" + broken + ": would be rewritten\n");
    EXPECT_EQ(keyloom::testing::readFile(good), "<html><head><title>Old</title></head><body>text</body></html>");

    const CliResult written = cli({"rebuild", "--from-csv", table, "--force"});
    EXPECT_EQ(written.code, 0) << written.err;
    EXPECT_NE(keyloom::testing::readFile(good).find("content=\"Oak, and &quot;ash&quot;\""), std::string::npos)
        << keyloom::testing::readFile(good);
    EXPECT_NE(keyloom::testing::readFile(broken).find("content=\"Other\""), std::string::npos);
}

TEST(RebuildFromCsv, SafeWritingOptionsApplyToEveryPage)
{
    TempFolder folder;
    const std::string oldA = "<html><head><meta charset=\"windows-1252\"><title>A</title></head><body>a</body></html>";
    const std::string oldB = "<html><head><title>B</title></head><body>b</body></html>";
    const std::string a = folder.write("a.html", oldA);
    const std::string b = folder.write("b.html", oldB);
    // A head tag column, and a UTF-8 value written into a windows-1252 page in its own encoding.
    const std::string table =
        folder.write("fields.csv", "file,description,og:title\n" + a + ",Caf\xC3\xA9,Oak\n" + b + ",,Ash\n");

    // The diff and the dry run come first and must leave both pages as they are, or the backup
    // checked after the real run would no longer hold oldA.
    const CliResult diff = cli({"rebuild", "--from-csv", table, "--diff"});
    ASSERT_EQ(diff.code, 0) << diff.err;
    EXPECT_NE(diff.out.find("--- " + a + "\n+++ " + a + " (rebuilt)\n"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("+++ " + b + " (rebuilt)\n"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("og:title"), std::string::npos) << diff.out;
    EXPECT_EQ(keyloom::testing::readFile(a), oldA);

    const CliResult dryRun = cli({"rebuild", "--from-csv", table, "--dry-run", "--backup"});
    EXPECT_EQ(dryRun.out, a + ": would be rewritten, keeping the old file as " + a + ".bak\n" + b +
                              ": would be rewritten, keeping the old file as " + b + ".bak\n");
    EXPECT_FALSE(std::filesystem::exists(a + ".bak"));

    // b's backup cannot be written (a folder has its name): a is written, b is not, and a is named.
    std::filesystem::create_directory(b + ".orig");
    // The pages are written one after the other and the run stops at the failure. What is done is
    // not undone, so the message has to list the pages already written.
    const CliResult stopped = cli({"rebuild", "--from-csv", table, "--backup=.orig"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_NE(stopped.err.find("pages written so far (1):\n  " + a + "\n"), std::string::npos) << stopped.err;
    EXPECT_EQ(keyloom::testing::readFile(a + ".orig"), oldA);
    EXPECT_EQ(keyloom::testing::readFile(b), oldB);
    const std::string rebuiltA = keyloom::testing::readFile(a);
    // C3 A9 in the table is one character, E9 in windows-1252; copying the bytes over would put
    // two wrong characters into the page.
    EXPECT_NE(rebuiltA.find("content=\"Caf\xE9\""), std::string::npos) << rebuiltA;
    EXPECT_NE(rebuiltA.find("<meta property=\"og:title\" content=\"Oak\">"), std::string::npos) << rebuiltA;

    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"--output", folder.file("x.html")}, {"--in-place"}, {"--field", "description=x"}}) {
        std::vector<std::string> args = {"rebuild", "--from-csv", table};
        args.insert(args.end(), refused.begin(), refused.end());
        EXPECT_EQ(cli(args).code, 2) << refused[0];
    }
}

TEST(RebuildFromCsv, BadTablesAreRefusedBeforeAnyPageIsRead)
{
    TempFolder folder;
    // The last number is the exit code: 1 when the table itself cannot be used, 2 when a column
    // name is wrong. Rows are counted from the header, so the first row of values is row 2. The
    // test makes no x.html, so a run that went for the page first would not give these messages.
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"description\ny\n", "no column \"file\"", 1},
        {"file,descriptin\nx.html,y\n", "the column descriptin names no field (did you mean description?)", 2},
        {"file,description\nx.html\n", "row 2 has 1 cells, the header 2", 1},
        {"file,description\n\"x.html,y\n", "a quoted field does not end", 1},
    };
    for (const auto& [text, message, code] : cases) {
        const CliResult run = cli({"rebuild", "--from-csv", folder.write("t.csv", text)});
        EXPECT_EQ(run.code, code) << text;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    // t.csv still holds the last table above, which gives 1 by itself, so 2 shows that the extra
    // page name is refused before the table is judged.
    EXPECT_EQ(cli({"rebuild", "--from-csv", folder.file("t.csv"), "page.html"}).code, 2);
}

TEST(RebuildFromCsv, TheSummaryGoesBackInAndASpreadsheetsByteOrderMarkIsAccepted)
{
    TempFolder folder;
    const std::string a = folder.write("a.html", "<html><head><title>Oak tables</title>\n"
                                                 "<meta name=\"description\" content=\"Handmade oak\">\n"
                                                 "</head><body>oak tables and chairs</body></html>\n");
    const std::string summary = folder.file("summary.csv");
    ASSERT_EQ(cli({"report", "--summary", "csv", "--summary-output", summary, a}).code, 0);
    std::string table = keyloom::testing::readFile(summary);
    ASSERT_NE(table.find(",Oak tables,"), std::string::npos) << table;
    // 12 is the length of the text searched for, both commas included; the commas keep the match
    // to the title's whole cell.
    table.replace(table.find(",Oak tables,"), 12, ",Oak desks,");

    // The same table without and with the UTF-8 byte order mark. Left in place, the mark would
    // become part of the first column's name and the column file would not be found.
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        const CliResult run = cli({"rebuild", "--from-csv", folder.write("edited.csv", mark + table), "--force"});
        EXPECT_EQ(run.code, 0) << run.err;
        // The summary has columns that are no fields of a page; they earn a notice and not the
        // refusal that a misspelt column gets above.
        EXPECT_NE(run.err.find("notice: " + folder.file("edited.csv") + ": the summary's columns size, encoding,"),
                  std::string::npos)
            << run.err;
        const std::string page = keyloom::testing::readFile(a);
        EXPECT_NE(page.find(">Oak desks</TITLE>"), std::string::npos) << page;
        EXPECT_NE(page.find("content=\"Handmade oak\""), std::string::npos) << page;
    }
    // Ash has not been written before, so finding it shows that this marked table was applied. The
    // mark is a literal of its own because f is a hexadecimal digit: written in one piece, \xBF
    // would run on into the f of file.
    const CliResult marked = cli({"rebuild", "--from-csv",
                                  folder.write("bom.csv", "\xEF\xBB\xBF"
                                                          "file,description\n" +
                                                              a + ",Ash\n"),
                                  "--force"});
    EXPECT_EQ(marked.code, 0) << marked.err;
    EXPECT_NE(keyloom::testing::readFile(a).find("content=\"Ash\""), std::string::npos);
}

TEST(RebuildFromCsv, TwoRowsForOnePageAreAUsageErrorNamingBoth)
{
    TempFolder folder;
    const std::string old = "<html><head><title>P</title></head><body>p</body></html>";
    const std::string page = folder.write("p1.html", old);
    const std::string other = folder.write("p2.html", old);
    // Neither the text of the path nor a normalised path gives this one away; the two names have
    // to be compared as files.
    std::filesystem::create_hard_link(page, folder.file("link.html"));
    const std::string dotted = (folder.path() / "." / "p1.html").string();
    for (const std::string& again : {page, dotted, folder.file("link.html")}) {
        // The header is row 1, so page is in row 2, other in row 3 and the repeat in row 4; the
        // row between shows that the whole table is compared, not just neighbours.
        const std::string table =
            folder.write("t.csv", "file,description\n" + page + ",First\n" + other + ",Other\n" + again + ",Second\n");
        const CliResult run = cli({"rebuild", "--from-csv", table, "--backup"});
        EXPECT_EQ(run.code, 2) << again;
        EXPECT_NE(run.err.find("rows 2 and 4 name the same page (" + page + ", " + again + ")"), std::string::npos)
            << run.err;
        EXPECT_EQ(keyloom::testing::readFile(page), old);
        // With --backup a written page leaves a .bak file, so the absence of both files shows that
        // not even the unrelated p2.html was written.
        EXPECT_FALSE(std::filesystem::exists(page + ".bak"));
        EXPECT_FALSE(std::filesystem::exists(other + ".bak"));
    }
}

TEST(SiteSummaryEncoding, TextsAreUtf8DecodedFromEachPagesEncoding)
{
    TempFolder folder;
    // E9 is the last letter of the title in windows-1252, and this page declares no encoding; the
    // other page declares UTF-8 and needs two bytes for the same letter.
    folder.write("latin.html", "<html><head><title>Caf\xE9</title></head><body>x</body></html>");
    folder.write("utf8.html",
                 "<html><head><meta charset=\"utf-8\"><title>Caf\xC3\xA9</title></head><body>x</body></html>");
    const CliResult run = cli({"report", "--summary", "csv", folder.path().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // Both titles are the same four characters, so they are duplicates across pages.
    EXPECT_NE(run.out.find("/latin.html,59,windows-1252,Caf\xC3\xA9,4,"), std::string::npos) << run.out;
    // The columns are path, size in bytes, encoding, title and title length. 82 bytes are the 59
    // of the other page, 22 for the meta tag and 1 for the longer letter, while the length stays 4
    // because it counts characters.
    EXPECT_NE(run.out.find("/utf8.html,82,UTF-8,Caf\xC3\xA9,4,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("site-duplicate-title"), std::string::npos);
}
