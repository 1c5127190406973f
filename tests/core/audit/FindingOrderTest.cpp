// The audit's order of findings, kept when findings from elsewhere (the link
// checks, a second look at the page's bytes) join those of the audit.

#include "audit/Finding.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace keyloom::audit {
namespace {

std::vector<Finding> findingsAt(const std::vector<std::pair<std::string, std::size_t>>& codesAndOffsets)
{
    std::vector<Finding> findings;
    for (const auto& [code, offset] : codesAndOffsets) {
        Finding finding;
        finding.code = code;
        finding.offset = offset;
        findings.push_back(finding);
    }
    return findings;
}

std::string codesOf(const std::vector<Finding>& findings)
{
    std::string codes;
    for (const Finding& finding : findings)
        codes += (codes.empty() ? "" : " ") + finding.code;
    return codes;
}

TEST(FindingOrderTest, MergedFindingsGoByOffsetWithTheHeldOnesFirstAtOneOffset)
{
    std::vector<Finding> into = findingsAt({{"a0", 0}, {"a5", 5}, {"b5", 5}, {"a9", 9}});
    mergeFindings(into, findingsAt({{"x9", 9}, {"x0", 0}, {"x5", 5}, {"y0", 0}}));
    EXPECT_EQ(codesOf(into), "a0 x0 y0 a5 b5 x5 a9 x9");

    std::vector<Finding> none;
    mergeFindings(none, findingsAt({{"late", 7}, {"early", 2}}));
    EXPECT_EQ(codesOf(none), "early late");
}

TEST(FindingOrderTest, SortingKeepsTheOrderFoundAtOneOffset)
{
    std::vector<Finding> findings = findingsAt({{"c", 3}, {"a", 1}, {"d", 3}, {"b", 1}});
    sortFindings(findings);
    EXPECT_EQ(codesOf(findings), "a b c d");
}

TEST(FindingOrderTest, SortingFindingsMostlyInOrderGivesWhatAStableSortGives)
{
    // In order up to a point, then not: the part in order is merged with the rest, ties kept as found.
    const std::vector<std::vector<std::pair<std::string, std::size_t>>> cases = {
        {{"a", 0}, {"b", 4}, {"c", 4}, {"d", 9}, {"orphan", 0}, {"depth", 0}, {"e", 4}},
        {{"a", 2}, {"b", 1}},
        {{"a", 5}, {"b", 5}, {"c", 5}, {"d", 1}, {"e", 5}, {"f", 3}},
        {{"a", 1}},
        {},
    };
    for (const auto& codesAndOffsets : cases) {
        std::vector<Finding> sorted = findingsAt(codesAndOffsets);
        std::vector<Finding> expected = sorted;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
        sortFindings(sorted);
        EXPECT_EQ(codesOf(sorted), codesOf(expected));
    }
}

} // namespace
} // namespace keyloom::audit
