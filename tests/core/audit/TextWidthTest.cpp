#include "audit/TextWidth.h"
#include "audit/LengthBands.h"
#include "text/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::audit {
namespace {

// The audit steps through text as text::countCharacters counts it (ICU): an
// ill-formed sequence is one U+FFFD for its longest well-begun part.
TEST(Utf8Walk, CountsCodePointsAndEachIllFormedSequenceOnce)
{
    struct Case {
        std::string text;
        std::size_t codePoints;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xc3\xa9t\xc3\xa9", 3}, // été
        {"\xe2\x82\xac", 1},      // euro sign
        {"\xf0\x9f\x98\x80", 1},  // emoji, four bytes
        {"\xc0\xaf", 2},          // overlong slash: two bad bytes
        {"\xed\xa0\x80", 3},      // surrogate
        {"\xe2\x82", 1},          // cut short at the end: one well-begun sequence
        {"\xe2\x82x", 2},
        {"\xff\xfe", 2},
        {std::string("a\0b", 3), 3},
    };
    for (const auto& c : cases) {
        std::size_t steps = 0;
        for (std::size_t pos = 0; pos < c.text.size(); ++steps)
            text::nextCodePoint(c.text, pos);
        EXPECT_EQ(steps, c.codePoints) << c.text;
        EXPECT_EQ(measureText(c.text, 16).characters, c.codePoints) << c.text;
        EXPECT_EQ(text::countCharacters(c.text), c.codePoints) << c.text;
    }
}

TEST(TextWidth, PixelsFollowTheFontAndTheSize)
{
    // Liberation Sans: "i" is 455 and "W" 1933 font units of 2048.
    EXPECT_NEAR(measureText("i", 20).pixels, 455 * 20.0 / 2048, 1e-9);
    EXPECT_NEAR(measureText("W", 14).pixels, 1933 * 14.0 / 2048, 1e-9);
    // At size 20 forty "i" come to about 178 pixels and forty "W" to about 755, though both have
    // 40 characters.
    const TextWidth narrow = measureText(std::string(40, 'i'), 20);
    const TextWidth wide = measureText(std::string(40, 'W'), 20);
    EXPECT_EQ(narrow.characters, 40u);
    EXPECT_EQ(wide.characters, 40u);
    EXPECT_LT(narrow.pixels, 200);
    EXPECT_GT(wide.pixels, 600);
    // Width grows in proportion to the size, so nothing may be rounded per character.
    EXPECT_NEAR(measureText("ab", 28).pixels, 2 * measureText("ab", 14).pixels, 1e-9);
}

TEST(TextWidth, CharactersTheFontLacks)
{
    EXPECT_EQ(measureText("\xe6\x97\xa5", 20).pixels, 20.0);                     // CJK: one em
    EXPECT_EQ(measureText("e\xcc\x81", 20).pixels, measureText("e", 20).pixels); // combining accent
    EXPECT_EQ(measureText("e\xcc\x81", 20).characters, 2u);
    EXPECT_GT(measureText("\xff", 20).pixels, 0.0); // a bad byte is drawn as a replacement mark

    // Width and marks come from Unicode's character data: an emoji shown as a
    // picture and a Tangut ideograph are wide; the Yijing hexagrams are not;
    // an Arabic vowel sign sits on its letter.
    EXPECT_EQ(measureText("\xe2\x8c\x9a", 20).pixels, 20.0);                        // U+231A WATCH
    EXPECT_EQ(measureText("\xf0\x97\x80\x80", 20).pixels, 20.0);                    // U+17000
    EXPECT_EQ(measureText("\xe4\xb7\x80", 20).pixels, measureText("n", 20).pixels); // U+4DC0
    EXPECT_EQ(measureText("\xd9\x8e", 20).pixels, 0.0);                             // U+064E ARABIC FATHA
}

TEST(LengthBands, CharactersBeforePixels)
{
    struct Case {
        std::string text;
        BandFit fit;
    };
    const Case cases[] = {
        {std::string(29, 'r'), BandFit::TooShort}, {std::string(30, 'r'), BandFit::Fits},
        {std::string(60, 'r'), BandFit::Fits},     {std::string(61, 'r'), BandFit::TooLong},
        {std::string(35, 'W'), BandFit::TooWide}, // 35 characters but about 660 px
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitInBand(titleBand, measureForBand(titleBand, c.text)), c.fit) << c.text;
    EXPECT_EQ(fitInBand(descriptionBand, measureForBand(descriptionBand, std::string(69, 'e'))), BandFit::TooShort);
    EXPECT_EQ(fitInBand(descriptionBand, measureForBand(descriptionBand, std::string(100, 'e'))), BandFit::Fits);
    // TooWide here also shows that 150 characters are within the band's limit, because a count
    // above it would be reported first as TooLong.
    EXPECT_EQ(fitInBand(descriptionBand, measureForBand(descriptionBand, std::string(150, 'M'))), BandFit::TooWide);
}

} // namespace
} // namespace keyloom::audit
