/*
 * Checks the text layout of PageReport: CR LF after each added line, centring by leading spaces,
 * underlined titles and section breaks between two rules. The layout rests on a width of 74
 * characters, the length of the rule.
 */
#include "keywords/PageReport.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::keywords {
namespace {

// The indent is (74 - length) / 2 with halves rounded to the even number: 19 gives 27.5 and so 28,
// 21 gives 26.5 and so 26. From 73 on it is 0 and never negative.
TEST(PageReportTest, IndentRoundsHalvesToEven)
{
    const std::pair<std::size_t, std::int64_t> cases[] = {{22, 26}, {24, 25}, {19, 28}, {21, 26}, {23, 26}, {27, 24},
                                                          {0, 37},  {72, 1},  {73, 0},  {74, 0},  {200, 0}};
    for (const auto& [length, indent] : cases)
        EXPECT_EQ(PageReport::indentFor(length), indent) << "length " << length;
}

TEST(PageReportTest, LinesEndWithCrLfAndCentreOnColumn37)
{
    PageReport report;
    report.reset();
    report.addLine("plain");
    report.addCentred(std::string(22, 'x'));
    report.addLine("");
    EXPECT_EQ(report.text(), "plain\r\n" + std::string(26, ' ') + std::string(22, 'x') + "\r\n\r\n");
}

// The title has 19 characters, and its underline has the same length, so both lines get the indent
// 28.
TEST(PageReportTest, TitleIsUnderlinedWithTheSameIndent)
{
    PageReport report;
    report.addTitle("-= KeyWord Count =-");
    const std::string indent(28, ' ');
    EXPECT_EQ(report.text(), indent + "-= KeyWord Count =-\r\n" + indent + std::string(19, '=') + "\r\n");
}

TEST(PageReportTest, SectionBreakIsRuleTextRule)
{
    PageReport report;
    report.addSectionBreak("Process Done");
    const std::string rule = "*=" + std::string(70, '-') + "=*\r\n";
    EXPECT_EQ(report.text(), rule + std::string(31, ' ') + "Process Done\r\n" + rule);
    EXPECT_EQ(PageReport::kRule.size(), 74u);
}

TEST(PageReportTest, MultiLineTextMovesOnlyItsFirstLine)
{
    PageReport report;
    report.addCentred("ab\r\ncd\r\n"); // 8 characters: indent 33
    EXPECT_EQ(report.text(), std::string(33, ' ') + "ab\r\ncd\r\n\r\n");
}

TEST(PageReportTest, ResetStartsAnEmptyReport)
{
    PageReport report;
    report.addLine("old");
    report.reset();
    EXPECT_EQ(report.text(), "");
    report.addCentred(std::string(100, 'y')); // too long to indent
    EXPECT_EQ(report.text(), std::string(100, 'y') + "\r\n");
}

} // namespace
} // namespace keyloom::keywords
