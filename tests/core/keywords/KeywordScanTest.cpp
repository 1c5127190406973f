/*
 * Runs whole keyword scans over small made-up pages and checks the output texts, the warnings and
 * the finished report. A test sets its flags, filter words and additional keywords, loads a page
 * and then calls scan(), which reads whatever the harness holds at that moment. Several tests scan
 * twice on the same harness, so a change to one flag shows up against the same page. Report lines
 * are compared through hasLine when the indent does not matter, and in full when the exact layout
 * does. The last tests feed very large inputs.
 */
#include "ScanHarness.h"

#include "keywords/ScanListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace keyloom::keywords {
namespace {

// Splits the report at CR LF, drops the leading spaces of each line and compares the rest in full,
// so the indent is ignored but trailing spaces count. The wanted line must be given without
// leading spaces, because it is not stripped itself.
bool hasLine(const std::string& report, const std::string& line)
{
    const std::string trimmed = line;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find("\r\n", start);
        // A last line without a line break still gets compared; the step past it then goes beyond
        // the size and ends the loop.
        if (end == std::string::npos)
            end = report.size();
        std::string_view candidate(report.data() + start, end - start);
        const std::size_t first = candidate.find_first_not_of(' ');
        // A line that is empty or made of spaces has no first character to start from and can
        // never match.
        if (first != std::string_view::npos && candidate.substr(first) == trimmed)
            return true;
        start = end + 2;
    }
    return false;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string commaList(int count, const std::string& stem)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? ", " : "") + stem + std::to_string(i);
    return text;
}

class KeywordScanTest : public ::testing::Test {
protected:
    ScanHarness h;
};

// With matchUniqueWords off, matches are counted inside words and may overlap: 13 letters b hold
// 12 copies of "bb". The length figure fits the padded listing, not the plain one: both lines are
// widened to the 7 characters of "12 - bb", and 2 * (7 + 2) = 18, where the plain text has 16.
TEST_F(KeywordScanTest, MatchListingAndKeywordLengthFigure)
{
    h.flags.sortKeywords = 0;
    h.flags.matchUniqueWords = 0;
    h.additionalKeywords = "a, bb";
    h.loadPage("<p>bbbbbbbbbbbbb a a a</p>");
    h.scan();
    EXPECT_EQ(h.out.keywordMatches, "3 - a\r\n12 - bb\r\n");
    EXPECT_TRUE(hasLine(h.report.text(), "KeyWord Characters Length:18 Characters"));
}

TEST_F(KeywordScanTest, NoKeywordsLeaveTheListingsEmptyAndWarn)
{
    h.loadPage("<title>Shoes</title><body>plain words here</body>");
    h.scan();
    EXPECT_EQ(h.out.keywordMatches, "");
    EXPECT_EQ(h.out.keywordDensity, "");
    const std::string& report = h.report.text();
    EXPECT_TRUE(hasLine(report, "Number of KeyWords:0 *** WARNING *** Document Has No Keywords"));
    EXPECT_TRUE(hasLine(report, "KeyWord Characters Length:0 Characters"));
    EXPECT_FALSE(contains(report, "KeyWord To TITLE Matches"));
    EXPECT_FALSE(contains(report, "-= KeyWord Count =-"));
    EXPECT_FALSE(contains(report, "-= KeyWord Density =-"));
    // The whole vector is compared, so an empty keyword list must not raise the title match
    // warning as well, although the page has a title.
    EXPECT_EQ(h.out.warnings, std::vector<std::string>{std::string(kNoKeywordsWarning)});
}

TEST_F(KeywordScanTest, KeywordCountWarningStartsAbove20)
{
    for (int count : {20, 21}) {
        h.additionalKeywords = commaList(count, "kw");
        h.loadPage("<body>text</body>");
        h.scan();
        // Counts one warning text instead of comparing the whole vector, so other warnings cannot
        // disturb the result. The second pass reuses the harness.
        const bool warned = std::count(h.out.warnings.begin(), h.out.warnings.end(), kTooManyKeywordsWarning) == 1;
        EXPECT_EQ(warned, count == 21) << count;
        EXPECT_EQ(hasLine(h.report.text(),
                          "Number of KeyWords:" + std::to_string(count) + " " + std::string(kTooManyKeywordsWarning)),
                  count == 21);
    }
}

TEST_F(KeywordScanTest, KeywordLengthWarningStartsAt256)
{
    // One keyword without matches: "0 - " + keyword, + 2 for its line break.
    for (std::size_t length : {249u, 250u}) {
        h.additionalKeywords = std::string(length, 'q');
        h.loadPage("<body>text</body>");
        h.scan();
        const std::string figure = std::to_string(length + 6);
        const std::string plain = "KeyWord Characters Length:" + figure + " Characters";
        EXPECT_EQ(hasLine(h.report.text(), plain + " " + std::string(kKeywordLengthWarning)), length == 250);
        EXPECT_EQ(hasLine(h.report.text(), plain), length == 249);
    }
}

// The keyword occurs in the body but not in the title, which separates the title warning from a
// plain lack of matches.
TEST_F(KeywordScanTest, KeywordsWithoutTitleMatchesWarn)
{
    h.additionalKeywords = "boots";
    h.loadPage("<title>Shoes</title><body>boots</body>");
    h.scan();
    EXPECT_TRUE(hasLine(h.report.text(), "Title Matches:0 **** WARNING NO MATCHES *****"));
    EXPECT_EQ(h.out.warnings, std::vector<std::string>{std::string(kNoTitleMatchesWarning)});
}

TEST_F(KeywordScanTest, DensityTexts)
{
    h.additionalKeywords = "alpha, gamma, missing";
    h.loadPage("<body>alpha beta gamma</body>");
    h.scan();
    // One match in three words gives 33.3. The keywords alpha and gamma have equal counts, so the
    // sort puts the later one first, and missing with no match comes last.
    EXPECT_EQ(h.out.keywordDensity, " 33.3% - gamma\r\n 33.3% - alpha\r\n 0.00% - missing\r\n");
    EXPECT_EQ(h.out.uniqueWordCountLabel, "Unique Word Count=3");
    EXPECT_EQ(h.out.wordCountLabel, "Word Count=3");
}

TEST_F(KeywordScanTest, PageWithoutBodyWords)
{
    h.flags.matchUniqueWords = 0;
    h.additionalKeywords = "x, <p>";
    h.loadPage("<p>x</p>");
    h.scan();
    // With a word count of 0 there is nothing to divide by, and the density falls back to 0.00
    // instead of failing.
    EXPECT_EQ(h.out.keywordDensity, " 0.00% - <p>\r\n 0.00% - x\r\n");
    EXPECT_EQ(h.out.uniqueWordCountLabel, "Unique Word Count=0");
    EXPECT_EQ(h.out.wordCountLabel, "Word Count=0");
    EXPECT_EQ(h.out.wordCounts, "");
    EXPECT_EQ(h.out.bodyText, "");
    EXPECT_TRUE(hasLine(h.report.text(), "Total Words in Document:0"));
}

// The filter ignores case, so "The" is dropped and no keyword remains. The splitCount field still
// holds the one item cut from the text, and the density heading appears over an empty listing,
// unlike in a scan without any keyword text.
TEST_F(KeywordScanTest, SingleFilteredAdditionalKeywordStillReportsTheDensityHeading)
{
    h.setFilterWords("the\r\n");
    h.additionalKeywords = "The";
    h.loadPage("<body>the cat</body>");
    h.scan();
    EXPECT_EQ(h.keywords.keywordCount(), 0);
    EXPECT_EQ(h.keywords.splitCount, 1);
    EXPECT_EQ(h.out.keywordDensity, "");
    EXPECT_TRUE(contains(h.report.text(), "-= KeyWord Density =-"));
}

// Additional keywords are dropped when the whole item equals a filter entry, whatever its case:
// "THE" and "big deal" go, while "deal big" stays because the order of its words differs. The
// "the" in the result comes from the meta tag, whose keywords are not filtered.
TEST_F(KeywordScanTest, FilterWordsCountOnlyWhenTheyComeFromTheMetaTag)
{
    h.setFilterWords("the\r\nbig deal\r\n");
    h.additionalKeywords = "THE, big deal, deal big, cat";
    h.loadPage("<meta name=\"keywords\" content=\"the, dog\"><body>the cat</body>");
    h.scan();
    std::vector<std::string> texts = h.keywords.keywordTexts();
    // Sorted here so that the check does not depend on the order the scan leaves the records in.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"cat", "deal big", "dog", "the"}));
}

TEST_F(KeywordScanTest, AdditionalKeywordsAreWrittenBackTrimmed)
{
    h.additionalKeywords = "  red, green,  ";
    h.loadPage("<body>red green</body>");
    h.scan();
    // The trailing comma goes along with the outer spaces. Left in place, it would become part of
    // the last item, since split() adds the final character of its text to that item.
    EXPECT_EQ(h.additionalKeywords, "red, green");
    EXPECT_EQ(h.keywords.keywordCount(), 2);
}

// The word counts are delivered with the option off too; reportWordCount decides whether the block
// is also written to the report.
TEST_F(KeywordScanTest, WordCountBlockFollowsTheOption)
{
    h.loadPage("<body>cat dog dog</body>");
    h.scan();
    EXPECT_EQ(h.out.wordCounts, "2 - dog\r\n1 - cat\r\n");
    EXPECT_FALSE(contains(h.report.text(), "Documents Word Counted Body"));

    h.flags.reportWordCount = 1;
    h.scan();
    EXPECT_TRUE(contains(h.report.text(), "Documents Word Counted Body"));
    EXPECT_TRUE(hasLine(h.report.text(), "-= Unique Words In Document2 =-"));
    EXPECT_TRUE(hasLine(h.report.text(), "2 - dog"));
}

// Title matches are totalled before rare keywords are removed. The title holds "shoes", which
// gives 1, but its body matches stay below the minimum of 2, so the keyword is gone from the table
// and the listing while the total keeps it.
TEST_F(KeywordScanTest, TitleTotalCountsKeywordsRemovedLater)
{
    h.flags.removeRareKeywords = 1;
    h.minMatchesText = " 2 Matches";
    h.additionalKeywords = "shoes, boots";
    h.loadPage("<title>Shoes</title><body>boots boots</body>");
    h.flags.includeTitleWithBody = 0;
    h.scan();
    EXPECT_EQ(h.keywords.keywordTexts(), std::vector<std::string>{"boots"});
    EXPECT_TRUE(hasLine(h.report.text(), "Title Matches:1"));
    EXPECT_FALSE(contains(h.report.text(), "1 - shoes"));
}

TEST_F(KeywordScanTest, RepeatedKeywordsBlock)
{
    h.additionalKeywords = "cat, cat, dog";
    h.loadPage("<body>cat dog</body>");
    h.scan();
    const std::string& report = h.report.text();
    // The indent is worked out from the whole listing, "cat" plus its line break, 5 characters:
    // (74 - 5) / 2 = 34.5, rounded to the even 34. The second line break is the one the report
    // adds.
    EXPECT_TRUE(contains(report, "Keyword-Error-Repeated String\r\n" + std::string(34, ' ') + "cat\r\n\r\n"));
    EXPECT_TRUE(hasLine(report, "**** Keyword-Doubles-Removed *****"));
    EXPECT_EQ(h.keywords.keywordCount(), 2);

    h.flags.removeDuplicateKeywords = 0;
    h.scan();
    EXPECT_FALSE(contains(h.report.text(), "Keyword-Doubles-Removed"));
    EXPECT_EQ(h.keywords.keywordCount(), 3);
}

// The default box text has lost the exclamation mark; with showRawBody set, the next scan shows
// the body as it stands in the page.
TEST_F(KeywordScanTest, BodyBoxShowsRawBodyOrWordList)
{
    h.loadPage("<body>Red, shoes!</body>");
    h.scan();
    EXPECT_EQ(h.out.bodyText, "Red, shoes");
    h.flags.showRawBody = 1;
    h.scan();
    EXPECT_EQ(h.out.bodyText, "Red, shoes!");
}

TEST_F(KeywordScanTest, ProgressAndRefreshOrder)
{
    // Set directly and not through setFilterWords, so the word array stays empty and the box
    // differs from it until the scan rewrites it.
    h.filters.boxText = "unsorted text";
    // Runs in the middle of the scan and proves that the refresh comes before the filter box is
    // rewritten. The later check on metaRefreshes makes sure that this expectation was reached at
    // all.
    h.onMetaRefresh = [this] { EXPECT_EQ(h.filters.boxText, "unsorted text"); };
    h.loadPage("<body>x</body>");
    h.scan();
    EXPECT_GE(h.progress.reports, 2); // the start and the end at least
    EXPECT_EQ(h.progress.outOfRange, 0);
    EXPECT_TRUE(h.progress.reachedEnd());
    EXPECT_EQ(h.progress.lastTotal, 14);
    EXPECT_EQ(h.metaRefreshes, 1);
    EXPECT_EQ(h.filters.boxText, ""); // rewritten from the (empty) word array
}

TEST_F(KeywordScanTest, ReportEndsWithTheLastRuleLine)
{
    h.loadPage("<body>x</body>");
    h.scan();
    const std::string ending = std::string(PageReport::kRule) + "\r\n";
    const std::string& report = h.out.report;
    ASSERT_GE(report.size(), ending.size());
    EXPECT_EQ(report.substr(report.size() - ending.size()), ending);
    EXPECT_TRUE(contains(report, std::string(31, ' ') + "Process Done\r\n"));
    EXPECT_EQ(report, h.report.text());
}

// A second scan over unchanged input must rebuild its results, not add to them. The outputs are
// copied first because the next scan writes to the same object.
TEST_F(KeywordScanTest, EveryScanStartsAfresh)
{
    h.additionalKeywords = "cat";
    h.loadPage("<title>Cats</title><meta name=\"keywords\" content=\"dog\"><body>cat dog</body>");
    h.scan();
    const std::string first = h.out.report;
    const ScanOutputs before = h.out;
    h.scan();
    EXPECT_EQ(h.out.report, first);
    EXPECT_EQ(h.out.keywordMatches, before.keywordMatches);
    EXPECT_EQ(h.keywords.keywordCount(), 2);
    EXPECT_EQ(h.metaTags.valueOf("keywords"), "dog");
}

// The shorter line is padded from 9 to 14 characters, so both get the indent (74 - 14) / 2 = 30.
// Unpadded, the first would be centred by itself and start at 32. The joined text uses the
// unpadded lines.
TEST(ScanListingTest, PaddedLinesStartInOneColumn)
{
    ScanListing lines;
    lines.add("3 - shoes");
    lines.add("12 - red shoes");
    PageReport report;
    lines.reportTo(report);
    const std::string indent(30, ' ');
    EXPECT_EQ(report.text(), indent + "3 - shoes     \r\n" + indent + "12 - red shoes\r\n");
    EXPECT_EQ(lines.joined(" ", "|"), " 3 - shoes| 12 - red shoes|");
}

// Inputs far beyond what a page usually has must finish quickly and keep every record.
TEST_F(KeywordScanTest, FiveThousandMetaKeywords)
{
    h.loadPage("<meta name=\"keywords\" content=\"" + commaList(5000, "item") + "\"><body>item1 item2</body>");
    // The words item1 and item2 mix letters and digits and have to count as body words for the
    // match below.
    h.flags.ignoreAlphanumericWords = 0;
    h.scan();
    ASSERT_EQ(h.keywords.keywordCount(), 5000);
    EXPECT_EQ(h.keywords.records[0].bodyMatches, 1);
    EXPECT_TRUE(hasLine(h.report.text(), "Number of KeyWords:5000 *** WARNING *** Document Has OVER 20 Keywords"));
}

TEST_F(KeywordScanTest, OneMegabyteOfAdditionalKeywords)
{
    std::string text;
    // Gives roughly 128,800 items, as most of them take 8 or 9 bytes with their separator.
    for (int i = 0; text.size() < (1u << 20); ++i)
        text += "w" + std::to_string(i) + ", ";
    h.additionalKeywords = text;
    // Keeps input order, so that record 1 is the second item.
    h.flags.sortKeywords = 0;
    h.loadPage("<body>w1 w2 w3</body>");
    h.scan();
    EXPECT_EQ(h.keywords.keywordCount(), h.keywords.splitCount);
    EXPECT_GT(h.keywords.keywordCount(), 100000);
    EXPECT_EQ(h.keywords.records[1].text, "w1");
}

TEST_F(KeywordScanTest, KeywordMatchingAHundredThousandTimes)
{
    h.flags.matchUniqueWords = 0;
    std::string body;
    for (int i = 0; i < 100000; ++i)
        body += "zz ";
    h.additionalKeywords = "zz, " + std::string(400000, 'y'); // the second is longer than the page
    h.loadPage("<body>" + body + "</body>");
    h.scan();
    ASSERT_EQ(h.keywords.keywordCount(), 2);
    EXPECT_EQ(h.keywords.records[0].bodyMatches, 100000);
    EXPECT_EQ(h.keywords.records[1].bodyMatches, 0);
    EXPECT_TRUE(contains(h.out.keywordDensity, " 100% - zz\r\n"));
}

} // namespace
} // namespace keyloom::keywords
