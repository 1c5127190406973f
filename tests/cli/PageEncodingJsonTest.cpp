/*
 * Checks that text keeps its meaning between a page's own encoding, the UTF-8 of the JSON report
 * and the UTF-8 of command line arguments. The helpers build a small page, turn it into the bytes
 * of a named encoding and parse what report prints for it. The tests follow text out of the page,
 * as title, description, words and file name, and into it, as keywords to match and a field to
 * rebuild. Expected strings are written as UTF-8 bytes in hex escapes.
 */
#include "CliRun.h"
#include "TempFolder.h"
#include "text/Conversion.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using keyloom::testing::CliRun;
using keyloom::testing::readFile;
using keyloom::testing::runCli;
using keyloom::testing::TempFolder;

namespace {

// The encoding's name must be a known one, since the result of byName is dereferenced unchecked.
// The unencodable flag is not looked at, so callers pass only characters that the encoding has.
std::string inEncoding(const std::string& utf8, const char* encoding)
{
    bool unencodable = false;
    return keyloom::text::fromUtf8(utf8, *keyloom::text::Encoding::byName(encoding), unencodable);
}

// Parsing is told not to throw: on bad JSON or invalid UTF-8 it returns a discarded value, for
// which is_object() is false. Callers assert is_object() before they read a field.
nlohmann::json reportJson(const std::string& path, std::vector<std::string> extra = {})
{
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(path);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.code, 0) << run.err;
    // The strict parser refuses any string that is not valid UTF-8.
    return nlohmann::json::parse(run.out, nullptr, false);
}

struct PageCase {
    const char* what;
    std::string bytes;
    std::string title;       // UTF-8
    std::string description; // UTF-8
};

// Only declares the charset; the result has the bytes it was given, and for anything but UTF-8 the
// caller passes it through inEncoding. Nothing is escaped, so a quote in the description would end
// the attribute.
std::string page(const std::string& charset, const std::string& title, const std::string& description)
{
    return "<html><head><meta charset=\"" + charset + "\"><title>" + title +
           "</title><meta name=\"description\" content=\"" + description + "\"></head><body>x</body></html>";
}

} // namespace

TEST(PageEncodingJson, StringsAreTheDecodedPageText)
{
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the final e would be read as part of \xA9.
    const std::string creme = "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                              "e";
    const std::string pirog = "\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3";
    const std::string fffd = "\xEF\xBF\xBD";
    // The euro sign is the single byte 0x80 in windows-1252, where ISO-8859-1 has a control
    // character, so it tells the two apart. In the last case 0xFF can't occur in UTF-8, and 0xC3
    // lacks its second byte; each becomes one U+FFFD, and the quote after 0xC3 still closes the
    // attribute.
    const PageCase cases[] = {
        {"UTF-8", page("utf-8", creme, pirog), creme, pirog},
        {"windows-1252", inEncoding(page("windows-1252", creme, "\xE2\x82\xAC"), "windows-1252"), creme,
         "\xE2\x82\xAC"},
        {"ISO-8859-5", inEncoding(page("iso-8859-5", pirog, pirog), "iso-8859-5"), pirog, pirog},
        {"invalid UTF-8 byte",
         page("utf-8",
              "a\xFF"
              "b",
              "c\xC3"),
         "a" + fffd + "b", "c" + fffd},
    };
    TempFolder folder;
    for (const char* format : {"json", "json-v1"})
        for (const PageCase& c : cases) {
            const nlohmann::json json = reportJson(folder.write("page.html", c.bytes), {"--format", format});
            ASSERT_TRUE(json.is_object()) << c.what << ' ' << format;
            EXPECT_EQ(json["title"], c.title) << c.what << ' ' << format;
            EXPECT_EQ(json["meta"]["description"], c.description) << c.what << ' ' << format;
        }
}

TEST(PageEncodingJson, FileFieldReopensTheFile)
{
    TempFolder folder;
    const std::string path = folder.write("page \xC3\xA9.html", page("utf-8", "T", "d"));
    const nlohmann::json json = reportJson(path, {"--format", "json"});
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["file"], path);
    // Opens the file by the name taken from the report, which works only if the é in it came
    // through unchanged.
    EXPECT_FALSE(readFile(json["file"].get<std::string>()).empty());
}

TEST(PageEncodingCommandLine, TextArgumentsAreWrittenInThePageEncoding)
{
    const std::string pirog = "\xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3";
    TempFolder folder;
    const std::string path =
        folder.write("page.html", inEncoding("<html><head><meta charset=\"iso-8859-5\"><title>T</title></head><body>" +
                                                 pirog + " " + pirog + "</body></html>",
                                             "iso-8859-5"));
    // The keyword is given in UTF-8 while the page holds it in ISO-8859-5, so the two match only
    // after conversion. It stands twice in the body, hence the two matches expected below.
    const nlohmann::json json = reportJson(path, {"--format", "json", "--set", "WordMatch_UnicodeWords=1", "--set",
                                                  "HtmlDecodePref_IncludeTitleWithBody=0", "--keywords", pirog});
    ASSERT_TRUE(json.is_object());
    // Without this flag a report that lacks the keyword would pass, as the check inside the loop
    // would never run.
    bool found = false;
    for (const auto& keyword : json["keywords"])
        if (keyword["keyword"] == pirog) {
            found = true;
            EXPECT_EQ(keyword["bodyMatches"], 2);
        }
    EXPECT_TRUE(found) << json.dump();

    const std::string output = folder.file("rebuilt.html");
    const CliRun rebuilt = runCli({"rebuild", path, "--field", "description=J\xC3\xB6rg " + pirog, "--output", output});
    ASSERT_EQ(rebuilt.code, 0) << rebuilt.err;
    // ISO-8859-5 has no ö, so it is written as the character reference 246, its code point U+00F6.
    // The Cyrillic letters do exist there and must appear as the page's own bytes.
    EXPECT_NE(readFile(output).find("content=\"J&#246;rg " + inEncoding(pirog, "iso-8859-5") + "\""), std::string::npos)
        << readFile(output);
}

TEST(PageEncodingCommandLine, EncodingOptionOverridesThePage)
{
    TempFolder folder;
    const std::string path = folder.write("page.html", page("utf-8", "Caf\xC3\xA9", "d"));
    const nlohmann::json json = reportJson(path, {"--format", "json", "--encoding", "windows-1252"});
    ASSERT_TRUE(json.is_object());
    // The page declares UTF-8, but the option makes each byte of é a character of its own: 0xC3 is
    // Ã and 0xA9 is ©, which take two bytes each in UTF-8.
    EXPECT_EQ(json["title"], "Caf\xC3\x83\xC2\xA9");

    const CliRun unknown = runCli({"report", "--encoding", "utf-9", path});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("unknown character set: utf-9"), std::string::npos) << unknown.err;
}

TEST(PageEncodingCommandLine, UnicodeWordsFilterWithTheCommonWordsOfThePageLanguage)
{
    TempFolder folder;
    const std::string path =
        folder.write("page.html", "<html lang=\"fr\"><head><meta charset=\"utf-8\"><title>T</title></head><body>"
                                  "le g\xC3\xA2teau et le caf\xC3\xA9 sont tr\xC3\xA8s bons</body></html>");
    // The limit of 10 is above the number of words in the sentence, so a missing word was filtered
    // and not cut off. The title is kept out so that its T can't join the list.
    const nlohmann::json json =
        reportJson(path, {"--format", "json", "--words", "10", "--set", "WordMatch_UnicodeWords=1", "--set",
                          "HtmlDecodePref_IncludeTitleWithBody=0"});
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["filterLanguage"], "fr");
    std::vector<std::string> words;
    for (const auto& word : json["words"])
        words.push_back(word["word"]);
    // Sorted because the test is about which words remain, not their order. Of the seven different
    // words, le, et, sont and très are dropped as common French ones.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"bons", "caf\xC3\xA9", "g\xC3\xA2teau"}));

    // The text report must name the same filter list, here without --words or the title setting.
    const CliRun text = runCli({"report", "--set", "WordMatch_UnicodeWords=1", path});
    ASSERT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("Filter Words: fr"), std::string::npos);
}
