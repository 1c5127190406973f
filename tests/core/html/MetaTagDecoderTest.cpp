/*
 * Checks the two static helpers that pick a meta tag apart, with no page or cache involved.
 * namesEntry is compared with three plain substring searches on random attribute text, and
 * contentValue is tried on fixed attribute strings, where nullopt means no complete value and an
 * empty string means a blank one.
 */
#include "html/MetaTagDecoder.h"
#include "base/ByteText.h"

#include <gtest/gtest.h>

#include <random>

namespace keyloom::html {
namespace {

TEST(MetaTagDecoderTest, NameTestEqualsTheThreeSubstringTests)
{
    const MetaTagTable table;
    const std::string pieces[] = {"name=",     "\"", "'", "keywords",    "keyword", "title",
                                  "pagetitle", " ",  "x", "description", "=",       "name"};
    // The fixed seed makes each run draw the same 4000 texts, so a failure can be repeated.
    std::mt19937 random(99);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 4000; ++round) {
        std::string lower;
        for (int i = 0; i < 6; ++i)
            lower += pieces[pick(random)];
        for (const MetaTagEntry& entry : table.entries) {
            const bool expected = lower.find(entry.quotedKey) != std::string::npos ||
                                  lower.find(entry.plainKey) != std::string::npos ||
                                  lower.find("name='" + entry.name + "'") != std::string::npos;
            ASSERT_EQ(MetaTagDecoder::namesEntry(lower, entry), expected) << lower << " / " << entry.name;
        }
    }
}

TEST(MetaTagDecoderTest, ContentValueSearchOrder)
{
    auto value = [](std::string_view attributes) {
        return MetaTagDecoder::contentValue(attributes, base::toLowerAscii(attributes));
    };
    EXPECT_EQ(value(" content='a' CONTENT=\"B c\""), "B c"); // double quotes are looked for first
    EXPECT_EQ(value(" content='it''s'"), "it");
    EXPECT_EQ(value(" content=plain more"), "plain");
    EXPECT_EQ(value(" content=\"  \""), "");
    EXPECT_EQ(value(" content=\"open"), std::nullopt);
    // The unquoted value runs into the end of the text with no space to close it, so there is no
    // value; "plain" above has one.
    EXPECT_EQ(value(" content=last"), std::nullopt);
    EXPECT_EQ(value(" name=\"x\""), std::nullopt);
}

} // namespace
} // namespace keyloom::html
