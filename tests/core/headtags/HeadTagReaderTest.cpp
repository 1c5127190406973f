#include "headtags/HeadTagReader.h"
#include "headtags/HeadTagNames.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::headtags {
namespace {

std::string ogDescriptionOf(const std::string& page, const text::Encoding& encoding)
{
    const HeadTagScan scan = readHeadTags(page, encoding);
    const FoundHeadTag* found = scan.first(static_cast<std::size_t>(headFieldIndex("og:description")));
    return found ? found->value : "<none>";
}

// A field's value is read with the one character-reference decoder the body
// text and the JSON use: every named reference of HTML, numeric ones of any
// value, the old names without their semicolon; in the page's own encoding.
TEST(HeadTagReader, ValuesDecodeEveryCharacterReference)
{
    struct Case {
        std::string content;
        std::string value;
    };
    const Case cases[] = {
        {"Tom &amp; Jerry &quot;&lt;&gt;&apos;", "Tom & Jerry \"<>'"},
        {"Caf&eacute; cr&egrave;me", "Caf\xC3\xA9 cr\xC3\xA8me"},
        {"&#8364;5 &#x1F600;", "\xE2\x82\xAC"
                               "5 \xF0\x9F\x98\x80"},
        {"&copy 2026", "\xC2\xA9 2026"},
        {"a=1&copy=2 &unknown; &", "a=1&copy=2 &unknown; &"},
    };
    for (const Case& c : cases) {
        const std::string page = "<html><head><meta property=\"og:description\" content=\"" + c.content + "\"></head>";
        EXPECT_EQ(ogDescriptionOf(page, text::Encoding::utf8()), c.value) << c.content;
    }
    // The page's bytes are read in its encoding before the references are.
    EXPECT_EQ(
        ogDescriptionOf("<meta property=og:description content='Caf\xE9 &eacute;'>", text::Encoding::windows1252()),
        "Caf\xC3\xA9 \xC3\xA9");
}

} // namespace
} // namespace keyloom::headtags
