/*
 * Checks the JSON that `report` prints, by running the real program on small pages and on the
 * sample. Reports in the second layout go through one helper, which holds the text against the
 * shipped schema before parsing it, so each of those tests also checks the layout as a whole and
 * then looks at single values. The first layout is read without the schema, to show that it kept
 * its strings. The last test calls the decoder of character references directly, without the
 * program.
 */
#include "CliRun.h"
#include "TempFolder.h"
#include "text/CharacterReferences.h"
#include "text/UnicodeWords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using keyloom::testing::TempFolder;
using Json = nlohmann::json;

namespace {

const std::string kSample = std::string(KEYLOOM_SOURCE_DIR) + "/examples/sample.html";

// For runs that have to succeed. A failure is noted but does not stop the test, so the output
// comes back in either case and parsing it may then throw.
std::string cliOut(const std::vector<std::string>& args)
{
    const keyloom::testing::CliRun run = keyloom::testing::runCli(args);
    EXPECT_EQ(run.code, 0) << run.err;
    return run.out;
}

// Checks `document` against the shipped schema; the validator's messages on failure.
std::string schemaProblems(const std::string& document)
{
    // The validator reads a file, so the document is written out first; the folder lives until
    // this function returns, after the validator has ended.
    TempFolder folder;
    const std::string file = folder.write("document.json", document);
    // The script takes the schema first and the document second. If python3 cannot be started,
    // `runProgram` throws and the test fails; it is not skipped.
    const keyloom::testing::ProgramRun run = keyloom::testing::runProgram(
        "python3", {std::string(KEYLOOM_SOURCE_DIR) + "/tests/cli/validate_json.py",
                    std::string(KEYLOOM_SOURCE_DIR) + "/data/schema/keyloom-report-2.schema.json", file});
    if (run.code == 0)
        return "";
    // The document is added because its temporary file is gone by the time the message is read.
    return run.out + run.err + "in: " + document;
}

// The schema is checked on the text as printed, before parsing, and an empty string means that no
// problem was found.
Json reportV2(const std::vector<std::string>& args)
{
    const std::string text = cliOut(args);
    EXPECT_EQ(schemaProblems(text), "");
    return Json::parse(text);
}

// The \xE9 bytes are single Windows-1252 characters and not valid UTF-8, so the report has to
// convert them. Take care when editing: a hex escape takes in every hex digit that follows, so the
// letter after one must not be a digit or a to f. "tom" stands twice among the keywords to bring
// out the warning about repeats.
const std::string kEntityPage = "<html><head><title>IDLE &#8212; Tom &amp; Jerry &#x263A; &bogus; &#0;</title>"
                                "<meta name=\"keywords\" content=\"tom, jerry, tom, \xE9t\xE9\"></head>"
                                "<body>Tom and Jerry, tom again, \xE9t\xE9 caf\xE9.</body></html>";

} // namespace

TEST(ReportJsonV2, NumbersWarningsAndDecodedTitle)
{
    TempFolder folder;
    const Json json = reportV2({"report", "--format", "json", folder.write("page.html", kEntityPage)});
    EXPECT_EQ(json["schema"], "keyloom-report-2");
    EXPECT_EQ(json["title"], "IDLE &#8212; Tom &amp; Jerry &#x263A; &bogus; &#0;");
    EXPECT_EQ(json["titleDecoded"], "IDLE \u2014 Tom & Jerry \u263A &bogus; \uFFFD"); // &#0; is no character
    EXPECT_TRUE(json["size"].is_number_integer());
    // The list must not be empty before its first entry is taken.
    ASSERT_FALSE(json["keywords"].empty());
    const Json& first = json["keywords"][0];
    EXPECT_TRUE(first["density"].is_number_float());
    // The density is a percentage worked out from the report's own numbers: 2 matches in 8 words
    // would give 25.0. Comparing with the unrounded value shows that the JSON number is not the
    // shortened one meant for display.
    const double expected = first["bodyMatches"].get<double>() / json["wordCount"].get<double>() * 100.0;
    EXPECT_DOUBLE_EQ(first["density"].get<double>(), expected);
    EXPECT_TRUE(first["densityText"].is_string());
    // Windows-1252 bytes of the page arrive as their characters.
    EXPECT_EQ(json["meta"]["keywords"], "tom, jerry, tom, \u00E9t\u00E9");

    // The checks inside the loop pass silently when no such warning exists, so this flag records
    // that one was met.
    bool repeated = false;
    for (const Json& warning : json["warnings"])
        if (warning["code"] == "repeated-keyword") {
            repeated = true;
            EXPECT_EQ(warning["severity"], "error");
            EXPECT_EQ(warning["keyword"], "tom");
            EXPECT_EQ(warning["text"], "Keyword-Error-Repeated String");
        }
    EXPECT_TRUE(repeated) << json.dump();
    // The word list appears only when asked for.
    EXPECT_FALSE(json.contains("words"));
}

TEST(ReportJsonV2, ReadabilityObjectValidates)
{
    TempFolder folder;
    // Two sentences, ending at "mat." and "long.", in a page that names its language; both facts
    // are checked below.
    const std::string page = "<html lang=\"en\"><body><p>The cat sat on the mat. It was a warm day and the sun "
                             "shone on the garden all morning long.</p></body></html>";
    const Json json = reportV2(
        {"report", "--format", "json", "--set", "PageReport_IncludeReadability=1", folder.write("page.html", page)});
    // An ASSERT, because `json` is const and nlohmann's const operator[] must not be used with a
    // key that is absent.
    ASSERT_TRUE(json.contains("readability"));
    EXPECT_EQ(json["readability"]["language"], "en");
    EXPECT_EQ(json["readability"]["sentences"], 2);
}

TEST(ReportJsonV2, WarningsWithoutAKeyword)
{
    TempFolder folder;
    const Json json =
        reportV2({"report", "--format", "json", folder.write("bare.html", "<html><body>nothing here</body></html>")});
    ASSERT_FALSE(json["warnings"].empty()) << json.dump();
    EXPECT_EQ(json["warnings"][0]["code"], "no-keywords");
    // The key is there with the value null, so a reader can ask for it in every warning.
    EXPECT_TRUE(json["warnings"][0]["keyword"].is_null());
    EXPECT_EQ(json["warnings"][0]["text"], "*** WARNING *** Document Has No Keywords");
}

TEST(ReportJsonV2, WordListFollowsWordsAndIncludeWordCount)
{
    const Json all = reportV2({"report", "--format", "json", "--include-word-count", kSample});
    // Without a limit the list has one entry for each different word.
    ASSERT_EQ(all["words"].size(), all["uniqueWordCount"].get<std::size_t>());
    EXPECT_TRUE(all["words"][0]["count"].is_number_integer());
    // The same switch through its flag.
    EXPECT_EQ(reportV2({"report", "--format", "json", "--set", "PageReport_Export_WordCount=1", kSample})["words"],
              all["words"]);

    const Json three = reportV2({"report", "--format", "json", "--words", "3", kSample});
    // Stops here if the list is shorter, as the loop below reads three entries.
    ASSERT_EQ(three["words"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(three["words"][i], all["words"][i]);
    // Zero gives an empty list and not a missing key, while a limit beyond the number of words
    // simply gives them all.
    EXPECT_EQ(reportV2({"report", "--format", "json", "--words", "0", kSample})["words"], Json::array());
    EXPECT_EQ(reportV2({"report", "--format", "json", "--words", "100000", kSample})["words"], all["words"]);
}

TEST(ReportJsonV2, FirstLayoutKeepsItsStrings)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", kEntityPage);
    // Read without `reportV2`, whose schema describes the second layout only.
    const Json v1 = Json::parse(cliOut({"report", "--format", "json-v1", page}));
    EXPECT_FALSE(v1.contains("schema"));
    EXPECT_EQ(v1["title"], "IDLE &#8212; Tom &amp; Jerry &#x263A; &bogus; &#0;");
    EXPECT_TRUE(v1["keywords"][0]["density"].is_string());
    EXPECT_TRUE(v1["warnings"][0].is_string());
}

TEST(CharacterReferences, DecodesWhatItKnowsAndKeepsTheRest)
{
    // Expected texts are UTF-8: 128512 is U+1F600, the bytes F0 9F 98 80. D800 is a surrogate and
    // 1114112 is one past the last code point, U+10FFFF, so both become U+FFFD, while "&#;" has no
    // number and stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a &amp; b", "a & b"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        {"&mdash;&nbsp;&copy;", "\u2014\u00A0\u00A9"},
        {"&amp;lt;", "&lt;"},                              // one step only
        {"&#xD800; &#1114112; &#;", "\uFFFD \uFFFD &#;"},  // numbers that are no characters
        {"&CounterClockwiseContourIntegral;", "\u2233"},   // the whole table of names
        {"&unknown; & alone &amp", "&unknown; & alone &"}, // old names also without ";"
        {"", ""},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(keyloom::text::decodeCharacterReferences(text), decoded) << text;
}
