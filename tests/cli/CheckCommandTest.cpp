// keyloom-cli check: the three formats, the rules, the keyphrase and the exit codes.

#include "CliRun.h"
#include "TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using keyloom::testing::TempFolder;
using CheckRun = keyloom::testing::CliRun;

namespace {

const std::string kFixtures = std::string(KEYLOOM_SOURCE_DIR) + "/tests/data/audit/";

// Puts the subcommand in front, so the tests list only options and pages. The vector is taken by
// value, which leaves the caller's list alone.
CheckRun check(std::vector<std::string> args)
{
    args.insert(args.begin(), "check");
    return keyloom::testing::runCli(args);
}

// Gives the byte offset in the file as stored on disk, or npos when the text isn't there.
std::size_t readFileOffset(const std::string& path, const std::string& text)
{
    return keyloom::testing::readFile(path).find(text);
}

TEST(CheckCommand, TextLinesAreFileLineColumnSeverityMessageCode)
{
    const std::string page = kFixtures + "title-too-long.html";
    const CheckRun run = check({page});
    ASSERT_EQ(run.code, 0) << run.err;
    // Only the first output line is compared, but in full, so the finding has to come first and
    // any change to its wording or position fails here.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              page + ":5:1: warning: The title is 64 characters (over 60) [title-too-long]");
    EXPECT_NE(run.out.find("\n    hint: Shorten it to at most 60 characters"), std::string::npos);
    EXPECT_NE(run.out.find(page + ": 0 errors, 1 warning, 0 notices; "), std::string::npos);
}

// A finding at or above the given severity makes the exit code 4, with notice below warning below
// error. So the warning in title-too-long.html gives 0 for "error" and 4 for "warning", and
// clean.html must not have even a notice.
TEST(CheckCommand, FailOnGivesFourAtOrAboveItsSeverity)
{
    struct Case {
        std::string page;
        std::string failOn;
        int code;
    };
    const Case cases[] = {
        {"title-missing.html", "error", 4},                                          // an error
        {"title-too-long.html", "error", 0},                                         // a warning only
        {"title-too-long.html", "warning", 4}, {"meta-keywords.html", "warning", 0}, // a notice only
        {"meta-keywords.html", "notice", 4},   {"clean.html", "notice", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check({"--fail-on", c.failOn, kFixtures + c.page}).code, c.code) << c.page << " " << c.failOn;
    EXPECT_EQ(check({kFixtures + "title-missing.html"}).code, 0); // no --fail-on: findings are not failures
}

TEST(CheckCommand, RulesChangeSeveritiesAndThresholds)
{
    const std::string page = kFixtures + "title-too-long.html";
    // "notice" is the lowest threshold, so a 0 here means that no finding is left. In the third
    // run the 64 characters of the title fit the widened range of 30 to 65.
    EXPECT_EQ(check({"--fail-on", "notice", "--rule", "title-too-long=off", page}).code, 0);
    EXPECT_EQ(check({"--fail-on", "error", "--rule", "title-too-long=error", page}).code, 4);
    EXPECT_EQ(check({"--fail-on", "notice", "--rule", "title-length=30-65", page}).code, 0);

    // A range whose lower end exceeds its upper end is refused with the usage code 2, just like an
    // unknown rule or an unknown severity, and the message quotes the value as it was typed.
    const CheckRun bad = check({"--rule", "title-length=65-30", page});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("Bad value \"65-30\" for title-length"), std::string::npos);
    EXPECT_EQ(check({"--rule", "no-such-rule=off", page}).code, 2);
    EXPECT_EQ(check({"--rule", "title-too-long=loud", page}).code, 2);
}

TEST(CheckCommand, RulesKeptInThePreferencesApplyBeforeTheCommandLine)
{
    TempFolder folder;
    const std::string prefs = folder.write("prefs.txt", "Audit_Rules:title-too-long=error;meta-keywords=off\r\n");
    // The warning gives 4 under "error" only because the preferences raised it, and the notice of
    // the second page vanishes because they turned its rule off.
    EXPECT_EQ(check({"--prefs", prefs, "--fail-on", "error", kFixtures + "title-too-long.html"}).code, 4);
    EXPECT_EQ(check({"--prefs", prefs, "--fail-on", "notice", kFixtures + "meta-keywords.html"}).code, 0);
    // Preferences and command line disagree about the same rule here. The 0 shows that the command
    // line wins; had the error from the preferences stood, the code would be 4.
    EXPECT_EQ(check({"--prefs", prefs, "--rule", "title-too-long=off", "--fail-on", "notice",
                     kFixtures + "title-too-long.html"})
                  .code,
              0);
}

TEST(CheckCommand, JsonHasTheSchemaAndEveryPage)
{
    // The file name clean.html doesn't contain "oak chairs", so that rule is turned off to keep
    // the page's list of findings empty.
    const CheckRun run = check({"--format", "json", "--focus", "oak chairs", "--rule", "focus-not-in-file-name=off",
                                kFixtures + "clean.html", kFixtures + "img-alt-missing.html"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["schema"], "keyloom-audit-1");
    ASSERT_EQ(json["pages"].size(), 2u);
    EXPECT_TRUE(json["pages"][0]["findings"].empty());
    // A density above zero shows that the phrase given with --focus was counted in the text.
    EXPECT_GT(json["pages"][0]["summary"]["focusDensityPercent"].get<double>(), 0.5);
    // Pages come in command-line order, and the missing alt text has to be the first finding of
    // its page.
    const auto& finding = json["pages"][1]["findings"][0];
    EXPECT_EQ(finding["code"], "img-alt-missing");
    EXPECT_EQ(finding["severity"], "warning");
    for (const char* key : {"message", "offset", "line", "column", "hint"})
        EXPECT_TRUE(finding.contains(key)) << key;
}

// The second page has an error and --fail-on error alone would give 4, but the unreadable file
// decides the code: 1. The finding still has to appear in the output. A call without a page is a
// usage error, 2.
TEST(CheckCommand, UnreadablePageIsAFileErrorAndTheOthersAreStillChecked)
{
    const CheckRun run = check({"--fail-on", "error", "/no/such/page.html", kFixtures + "title-missing.html"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("/no/such/page.html"), std::string::npos);
    EXPECT_NE(run.out.find("[title-missing]"), std::string::npos);
    EXPECT_EQ(check({}).code, 2);
}

TEST(CheckCommand, PageInAnotherEncodingKeepsItsOwnByteOffsets)
{
    // windows-1252: "é" is one byte in the page, two in UTF-8.
    TempFolder folder;
    const std::string page = folder.write(
        "latin.html", "<html lang=\"fr\"><head><meta charset=\"windows-1252\"><title>Caf\xe9 \xe9t\xe9</title></head>"
                      "<body><p>\xe9\xe9\xe9</p><img src=\"a.png\"></body></html>");
    const CheckRun run =
        check({"--format", "json", "--rule", "text-too-short=off", "--rule", "title-too-short=off", page});
    const auto json = nlohmann::json::parse(run.out);
    // Without this flag the test would pass with no assertion made if the finding were absent.
    bool found = false;
    for (const auto& finding : json["pages"][0]["findings"])
        if (finding["code"] == "img-alt-missing") {
            found = true;
            // Six accented letters stand before the image, three in the title and three in the
            // paragraph, so an offset counted in the UTF-8 text would be 6 too high.
            EXPECT_EQ(finding["offset"].get<std::size_t>(), readFileOffset(page, "<img"));
        }
    EXPECT_TRUE(found);
}

} // namespace

namespace {

// Readability's findings join the audit's only with --readability, placed where
// the sentence stands, in a UTF-8 page and in one the audit reads converted.
TEST(CheckCommand, ReadabilityAddsItsFindingsWhereTheTextStands)
{
    // Builds one sentence of 43 words: "The", forty times "quiet", and "river runs.".
    std::string sentence = "The";
    for (int i = 0; i < 40; ++i)
        sentence += " quiet";
    sentence += " river runs.";
    TempFolder folder;
    for (const std::string& charset : {std::string("utf-8"), std::string("windows-1252")}) {
        const std::string page =
            folder.write(charset + ".html", "<html lang=\"en\"><head><meta charset=\"" + charset +
                                                "\"><title>Caf\xC3\xA9</title></head>\n<body>\n<p>" + sentence +
                                                "</p></body></html>\n");
        // The run without the option comes first, to show that the finding is due to --readability
        // and not to the audit itself.
        const CheckRun plain = check({page});
        EXPECT_EQ(plain.out.find("[sentence-too-long]"), std::string::npos) << plain.out;
        const CheckRun withReadability = check({"--readability", page});
        EXPECT_NE(withReadability.out.find(page + ":3:4: "), std::string::npos) << withReadability.out;
        EXPECT_NE(withReadability.out.find("[sentence-too-long]"), std::string::npos) << withReadability.out;
    }
    // Over a folder, in text and JSONL, as for one page: each page's own findings, where the sentence stands.
    const std::string root = folder.path().string();
    EXPECT_EQ(check({root}).out.find("[sentence-too-long]"), std::string::npos);
    // The folder still holds both pages from the loop, so one run has to report the same place
    // under each file's name.
    const CheckRun overFolder = check({"--readability", root});
    EXPECT_NE(overFolder.out.find(folder.file("utf-8.html") + ":3:4: "), std::string::npos) << overFolder.out;
    EXPECT_NE(overFolder.out.find(folder.file("windows-1252.html") + ":3:4: "), std::string::npos) << overFolder.out;
    // The text searched for has no space after the colon, so this also relies on the compact form
    // of the JSON lines.
    const CheckRun jsonl = check({"--readability", "--format", "jsonl", root});
    EXPECT_NE(jsonl.out.find("\"code\":\"sentence-too-long\""), std::string::npos) << jsonl.out;
}

} // namespace
