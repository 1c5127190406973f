/*
 * Checks how match counts become the short percentage texts of the density listing: percentageText
 * and densityText start from numbers, cutPercentage from a number already written as text.
 */
#include "keywords/PercentageText.h"

#include <gtest/gtest.h>

namespace keyloom::keywords {
namespace {

TEST(PercentageTextTest, DensitiesOfTheUsualRatios)
{
    struct Case {
        std::int64_t matches, words;
        const char* text;
    };
    // Digits are cut off, not rounded: 2 of 7 is 28.57 and gives "28.5". The cut also hits large
    // values, as 1234560 becomes "1234". With 0 words the result is "0.00".
    const Case cases[] = {{1, 3, "33.3"},  {2, 7, "28.5"},     {1, 400, "0.25"},     {1, 1000, "0.1"},
                          {0, 50, "0.00"}, {1, 20000, "0.00"}, {1, 100, "1"},        {3, 3, "100"},
                          {5, 0, "0.00"},  {120, 10, "1200"},  {123456, 10, "1234"}, {1, 7, "14.2"}};
    for (const Case& c : cases)
        EXPECT_EQ(densityText(c.matches, c.words), c.text) << c.matches << " in " << c.words;
}

TEST(PercentageTextTest, CutsTextsToFourCharacters)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // An exponent must be applied before the cut, or "2.5E-05" would shrink to "2.5E". Text
    // without a number gives "0.00".
    const Case cases[] = {{"33.3333333333333", "33.3"},
                          {"  0.25 ", "0.25"},
                          {"0", "0.00"},
                          {"", "0.00"},
                          {"abc", "0.00"},
                          {".5", "0.5"},
                          {"2.5E-05", "0.00"},
                          {"5E-03", "0.00"},
                          {"1.5E-01", "0.15"},
                          {"2E-02", "0.02"},
                          {"1E-400", "0.00"},
                          {"7", "7"}};
    for (const Case& c : cases)
        EXPECT_EQ(cutPercentage(c.in), c.out) << c.in;
}

TEST(PercentageTextTest, SmallValuesGoThroughTheExponentForm)
{
    EXPECT_EQ(percentageText(0.000025), "0.00");
    EXPECT_EQ(percentageText(0.05), "0.05");
    EXPECT_EQ(percentageText(0.0), "0.00");
    EXPECT_EQ(percentageText(1e-300), "0.00");
}

} // namespace
} // namespace keyloom::keywords
