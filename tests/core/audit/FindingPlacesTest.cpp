// Line and column of a finding's offset: line breaks (LF, CR LF, a lone CR)
// and characters of several bytes anywhere in a long run of plain text, as
// the column count skips runs of plain ASCII several bytes at a time.

#include "audit/PageAudit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::audit {
namespace {

struct Place {
    std::size_t line;
    std::size_t column;
};

std::vector<Place> placesOf(const std::string& page, const std::vector<std::size_t>& offsets)
{
    std::vector<Finding> findings;
    for (const std::size_t offset : offsets) {
        Finding finding;
        finding.offset = offset;
        findings.push_back(finding);
    }
    placeFindings(page, findings);
    std::vector<Place> places;
    for (const Finding& finding : findings)
        places.push_back({finding.line, finding.column});
    return places;
}

struct PlaceCase {
    const char* name;
    std::string page;
    std::vector<std::size_t> offsets;
    std::vector<Place> expected;
};

TEST(FindingPlacesTest, LinesAndColumnsAcrossLongPlainRuns)
{
    const std::string a20(20, 'a');
    const std::string a7(7, 'a');
    const std::string a8(8, 'a');
    const std::vector<PlaceCase> cases = {
        {"plain run", a20 + "x", {20, 5, 0}, {{1, 1}, {1, 6}, {1, 21}}},
        {"LF after a full word", a8 + "\nbb", {9, 10}, {{2, 1}, {2, 2}}},
        {"LF last of a word", a7 + "\nbb", {8}, {{2, 1}}},
        {"CR LF inside a word", "abc\r\ndefghijklmnop", {5, 12}, {{2, 1}, {2, 8}}},
        {"offset on the LF of CR LF", a8 + "\r\n", {9}, {{1, 9}}},
        {"lone CR", a20 + "\rabc", {22}, {{2, 2}}},
        {"CR at a word's end", a7 + "\r" + a8, {12}, {{2, 5}}},
        {"two-byte characters", a8 + "\xC3\xA9\xC3\xA9" + a8 + "z", {20}, {{1, 19}}},
        {"three-byte character then breaks", "\xE2\x82\xAC" + a20 + "\n\n" + a8, {30}, {{3, 6}}},
        {"byte-order mark", "\xEF\xBB\xBF" + a20, {13}, {{1, 11}}},
        {"offset past the end", a8 + "\n" + a8, {500}, {{2, 8}}},
    };
    for (const PlaceCase& c : cases) {
        const std::vector<Place> places = placesOf(c.page, c.offsets);
        ASSERT_EQ(places.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].line, c.expected[i].line) << c.name << " #" << i;
            EXPECT_EQ(places[i].column, c.expected[i].column) << c.name << " #" << i;
        }
    }
}

} // namespace
} // namespace keyloom::audit
