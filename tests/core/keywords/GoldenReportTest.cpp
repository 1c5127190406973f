/*
 * Runs a whole keyword scan over each fixture page and compares the report with a stored one. A
 * case names the folder that holds both files, gives extra keywords and adjusts the option flags;
 * the harness then loads the page, scans it and keeps the report for the comparison.
 */
#include "ScanHarness.h"

#include "base/FileIO.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace keyloom::keywords {
namespace {

// A page under tests/data/pages/<folder>/ whose report must come out exactly as
// the report.txt beside it.
struct GoldenCase {
    // The folder also serves as the name of the generated test, so it must be unique and use only
    // letters, digits and underscores.
    std::string folder;
    std::string additionalKeywords;
    std::function<void(base::OptionFlags&)> options;
};

// GoogleTest prints a failing case through this; without it the output would be raw bytes.
std::ostream& operator<<(std::ostream& out, const GoldenCase& c) { return out << c.folder; }

class GoldenReportTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReportTest, ReportMatchesByteForByte)
{
    const GoldenCase& c = GetParam();
    const auto page = base::readWholeFile(testing::fixturePath("pages/" + c.folder + "/page.html"));
    const auto expected = base::readWholeFile(testing::fixturePath("pages/" + c.folder + "/report.txt"));
    // Stops here when a file could not be read, because both values are dereferenced below.
    ASSERT_TRUE(page && expected) << "fixture files of " << c.folder;

    ScanHarness h;
    h.setFilterWords("the, and, for, are, in, is, our, see, made, to\r\n");
    h.fileName = "page.html";
    h.additionalKeywords = c.additionalKeywords;
    // Changes the harness's own flags, so it must come before the scan.
    c.options(h.flags);
    h.loadPage(*page);
    h.scan();
    EXPECT_EQ(h.out.report, *expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, GoldenReportTest,
                         ::testing::Values(
                             // Defaults (word-sequence matching, case-insensitive, sorted) with the word block.
                             GoldenCase{"shoes", "shop, The, leather boots,",
                                        [](base::OptionFlags& flags) { flags.reportWordCount = 1; }},
                             // Substring matching, exact case, repeats kept, no sorting.
                             GoldenCase{"repeats", "",
                                        [](base::OptionFlags& flags) {
                                            flags.matchUniqueWords = 0;
                                            flags.keywordsIgnoreCase = 0;
                                            flags.removeDuplicateKeywords = 0;
                                            flags.sortKeywords = 0;
                                        }}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.folder; });

} // namespace
} // namespace keyloom::keywords
