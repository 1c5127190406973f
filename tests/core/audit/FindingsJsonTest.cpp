/*
 * Compares findingsJsonLine and appendJsonText byte for byte with what the JSON library writes for
 * the same data. byLibrary builds the reference for whole results, and the text test calls dump
 * directly with the same arguments. A change to those arguments must be made in each place.
 */
#include "audit/AuditFormats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace keyloom::audit;
using nlohmann::ordered_json;

namespace {

// The findings as the JSON library writes them: the form every JSONL line has had.
std::string byLibrary(const AuditResult& result)
{
    // ordered_json keeps the keys as inserted, where plain json would sort them. Starting from
    // array() makes an empty result "[]" rather than "null".
    ordered_json findings = ordered_json::array();
    for (const Finding& f : result.findings)
        findings.push_back({{"code", f.code},
                            {"severity", severityName(f.severity)},
                            {"message", f.message},
                            {"offset", f.offset},
                            {"line", f.line},
                            {"column", f.column},
                            {"hint", f.hint}});
    // -1 keeps the output on one line, false leaves UTF-8 unescaped, and replace writes U+FFFD for
    // invalid bytes where the default would throw.
    return findings.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

TEST(FindingsJsonTest, WritesTheSameBytesAsTheJsonLibrary)
{
    AuditResult result;
    EXPECT_EQ(findingsJsonLine(result), byLibrary(result));
    result.findings = {
        {"title-missing", Severity::Error, "The page has no title", 0, 1, 1, "Add a TITLE."},
        {"x", Severity::Warning, "Quote \" backslash \\ tab \t new line \n", 123456789, 40, 7, ""},
        {"y", Severity::Notice, "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", 5, 2, 3, "control \x01\x1F del \x7F"},
        {"z", Severity::Error, "bad \xFF\xFE utf-8 \xC3", 9, 9, 9, "\xE2\x80"},
    };
    EXPECT_EQ(findingsJsonLine(result), byLibrary(result));
}

TEST(FindingsJsonTest, AppendsTextAsTheLibraryEscapesIt)
{
    // out starts as "x" to show that the text is appended and what was there is kept.
    for (const std::string text : {"", "plain text", "\"", "\\", "\x7F", "\r\b\f", "\xC3\xA9", "\xFF"}) {
        std::string out = "x";
        appendJsonText(out, text);
        EXPECT_EQ(out, "x" + ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace)) << text;
    }
    // Every ASCII character, alone and between plain text, as ASCII text is escaped without the library.
    std::string everyAscii;
    for (int c = 0; c < 0x80; ++c) {
        // Built by count and character, so that c = 0 gives a string holding one NUL.
        const std::string alone(1, static_cast<char>(c));
        // The second form puts the character between plain runs and at the very end, where a run
        // copied in one piece could lose or repeat bytes.
        for (const std::string& text : {alone, "ab" + alone + "cd" + alone}) {
            std::string out;
            appendJsonText(out, text);
            EXPECT_EQ(out, ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace)) << c;
        }
        everyAscii += alone;
    }
    std::string out;
    appendJsonText(out, everyAscii);
    EXPECT_EQ(out, ordered_json(everyAscii).dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

} // namespace
