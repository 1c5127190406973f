/*
 * Feeds bytes to JsonWriter and compares the text it gives, treating the input as windows-1252 and
 * the output as UTF-8 JSON. A table pins exact escapes, a loop over the 256 byte values reads each
 * one back through nlohmann's parser and the code page's reverse lookup, and a last test nests
 * arrays and objects to check commas and key escaping. The helpers at the top turn one string into
 * its JSON form and one UTF-8 character back into its number.
 */
#include "JsonWriter.h"

#include "text/Windows1252.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace std::string_literals;

namespace keyloom::cli {
namespace {

// The element is written outside any array, so text() is just the quoted string, with no comma or
// bracket around it.
std::string asJsonString(const std::string& bytes)
{
    JsonWriter json;
    json.element(bytes);
    return json.text();
}

struct EscapeCase {
    std::string bytes;
    std::string written;
};

TEST(JsonWriterTest, EscapesAndCodePageCharacters)
{
    // Cases holding a zero byte carry the `s` suffix, because a plain literal converted to
    // std::string would end at the first zero.
    const EscapeCase cases[] = {
        {"plain text", "\"plain text\""},
        {"", "\"\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"\\\"", R"("\\\"")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {"\0"s, R"("\u0000")"},
        {"a\0b\0\0c"s, R"("a\u0000b\u0000\u0000c")"},
        {"\x01\x08\x0b\x0c\x1b\x1f", R"("\u0001\u0008\u000b\u000c\u001b\u001f")"},
        {" ~\x7f", "\" ~\x7f\""},
        {"\x80", "\"\xE2\x82\xAC\""},                                             // euro sign
        {"\x81\x8d\x8f\x90\x9d", "\"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\""}, // unassigned: C1 controls
        {"\x85\x99", "\"\xE2\x80\xA6\xE2\x84\xA2\""},                             // ellipsis, trade mark
        {"\x9f", "\"\xC5\xB8\""},
        {"\xa0\xe9\xff", "\"\xC2\xA0\xC3\xA9\xC3\xBF\""},
        {"\"\0\x80\\"s, "\"\\\"\\u0000\xE2\x82\xAC\\\\\""},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(asJsonString(c.bytes), c.written) << ::testing::PrintToString(c.bytes);
}

// One code point decoded from UTF-8, or -1 when `text` is not exactly one.
long singleCodePoint(const std::string& text)
{
    if (text.empty())
        return -1;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte alone gives the length: 0xE2 is below 0xF0, so three bytes are expected.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() != length)
        return -1;
    // The mask drops the length bits of the lead byte. For E2 82 AC it is 0x3F >> 2 = 0x0F,
    // leaving 2; the two following bytes add six bits each, giving 0x82 and then 0x20AC.
    long codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return codePoint;
}

// A strict parser reads every byte back as the one character of the page's code
// page that stands for it.
TEST(JsonWriterTest, EveryByteIsValidJsonAndReadsBackAsItsCharacter)
{
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        everyByte += one;
        // With the last argument false a parse error gives a discarded value instead of an
        // exception, so the assertion below can name the byte.
        const nlohmann::json parsed = nlohmann::json::parse(asJsonString(one), nullptr, false);
        ASSERT_TRUE(parsed.is_string()) << "byte " << byte << ": " << asJsonString(one);
        const long codePoint = singleCodePoint(parsed.get<std::string>());
        ASSERT_GE(codePoint, 0) << "byte " << byte;
        EXPECT_EQ(text::windows1252::byteOfCodePoint(static_cast<char32_t>(codePoint)), byte);
    }
    const nlohmann::json whole = nlohmann::json::parse(asJsonString(everyByte), nullptr, false);
    ASSERT_TRUE(whole.is_string());
}

TEST(JsonWriterTest, KeysAreEscapedAndTheDocumentParses)
{
    JsonWriter json;
    json.beginObject();
    json.value("na\"me\0"s, "v\\al");
    json.value("count", std::int64_t{-12});
    json.beginArray("list");
    json.element("a");
    json.element("\x80");
    json.beginObject();
    json.endObject();
    json.endArray();
    json.beginObjectIn("inner");
    json.value("x", std::int64_t{0});
    json.endObject();
    json.endObject();
    EXPECT_EQ(json.text(), "{\"na\\\"me\\u0000\":\"v\\\\al\",\"count\":-12,\"list\":[\"a\",\"\xE2\x82\xAC\",{}],"
                           "\"inner\":{\"x\":0}}");
    const nlohmann::json parsed = nlohmann::json::parse(json.text(), nullptr, false);
    ASSERT_TRUE(parsed.is_object());
    EXPECT_EQ(parsed["na\"me\0"s], "v\\al");
    EXPECT_EQ(parsed["list"][1], "\xE2\x82\xAC");
}

} // namespace
} // namespace keyloom::cli
