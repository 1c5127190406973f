/*
 * Checks the byte-wise text helpers: trimming, ASCII case, replacing, collapsing spaces and number
 * text. Some inputs hold bytes above 0x7F, which must come through unchanged.
 */
#include "base/ByteText.h"

#include <gtest/gtest.h>

#include <utility>

namespace keyloom::base {
namespace {

TEST(TextUtil, TrimRemovesOnlySpaces)
{
    EXPECT_EQ(trimSpaces("  two words  "), "two words");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(trimSpaces(""), "");
    EXPECT_EQ(trimSpaces("\tword"), "\tword");
    EXPECT_EQ(trimSpaces(" \r\nword\xa0 "), "\r\nword\xa0");
    EXPECT_EQ(trimSpaces(std::string(40000, ' ') + "x" + std::string(40000, ' ')), "x");
}

TEST(TextUtil, TrimWhiteSpaceRemovesAsciiWhiteSpaceAtTheEndsOnly)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {" \t\r\n\fvalue\f\n\r\t ", "value"},
        {"two\t words", "two\t words"},
        {"\xa0word\v", "\xa0word\v"}, // no-break space and vertical tab are no white space here
        {" \t ", ""},
        {"", ""},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(trimWhiteSpace(text), trimmed) << text;
}

TEST(TextUtil, CaseConversionTouchesAsciiLettersOnly)
{
    // @ [ ` and { stand just outside the letter ranges, and C4 and E4 are a case pair in Latin-1;
    // none of them may change.
    EXPECT_EQ(toLowerAscii("AbC-Z\xc4\xe4@["), "abc-z\xc4\xe4@[");
    EXPECT_EQ(toUpperAscii("aBc-z\xc4\xe4`{"), "ABC-Z\xc4\xe4`{");
    EXPECT_EQ(lowerAscii('@'), '@');
    EXPECT_EQ(upperAscii('{'), '{');
}

TEST(TextUtil, ReplaceAllWorksLeftToRightWithoutRescanning)
{
    EXPECT_EQ(replaceAll("a\r\nb\r\n", "\r\n", ","), "a,b,");
    // Only the middle pair matches. The outer \r and \n do not become a new match once it is gone.
    EXPECT_EQ(replaceAll("\r\r\n\n", "\r\n", ","), "\r,\n");
    // The replacement holds the searched text, so scanning it again would never end.
    EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
    // An empty search text matches nowhere.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("", "a", "b"), "");
}

TEST(TextUtil, CollapseSpacesLeavesSingleSpaces)
{
    EXPECT_EQ(collapseSpaces("a     b  c "), "a b c ");
    // The tab parts two runs of spaces, and each shrinks to one.
    EXPECT_EQ(collapseSpaces("  \t  "), " \t ");
}

TEST(TextUtil, SignedNumberTextHasALeadingSpaceWhenNotNegative)
{
    EXPECT_EQ(signedNumberText(5), " 5");
    EXPECT_EQ(signedNumberText(0), " 0");
    EXPECT_EQ(signedNumberText(-1), "-1");
    EXPECT_EQ(signedNumberText(40000000000), " 40000000000");
}

} // namespace
} // namespace keyloom::base
