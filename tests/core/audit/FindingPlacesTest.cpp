// Line and column of a finding's offset: line breaks (LF, CR LF, a lone CR)
// and characters of several bytes anywhere in a long run of plain text, as
// the column count skips runs of plain ASCII several bytes at a time.

#include "audit/PageAudit.h"
#include "text/Conversion.h"
#include "text/Encoding.h"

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

// Where the page's images without alt text are, as the audit finds them, and
// where they are in the page's bytes.
struct ImagePlaces {
    std::vector<std::size_t> found;
    std::vector<std::size_t> inBytes;
};

ImagePlaces imagePlaces(const std::string& utf8, const text::Encoding& encoding)
{
    bool unencodable = false;
    const std::string bytes = text::fromUtf8(utf8, encoding, unencodable);
    const std::string img = text::fromUtf8("<img", encoding, unencodable);
    ImagePlaces places;
    for (std::size_t at = bytes.find(img); at != std::string::npos; at = bytes.find(img, at + 1))
        places.inBytes.push_back(at);
    for (const Finding& finding : auditPageBytes({bytes, encoding, "page.html", "", 0}, AuditRules()).findings)
        if (finding.code == "img-alt-missing")
            places.found.push_back(finding.offset);
    return places;
}

// A page read in another encoding is audited in UTF-8; its findings point at
// the page's own bytes, also where its characters take more or fewer bytes.
TEST(FindingPlacesTest, OffsetsOfAConvertedPageAreThoseOfItsOwnBytes)
{
    const std::string japanese = "<html><head><title>\u65e5\u672c</title></head><body>\n"
                                 "<p>\u65e5 \u65e5\u672c\u8a9e</p><img src=a.png>\n"
                                 "<p>\u3042 \u8a9e</p><img src=b.png></body></html>";
    for (const char* name : {"UTF-16LE", "UTF-16BE", "Shift_JIS", "EUC-JP", "GB18030", "ISO-2022-JP"}) {
        const ImagePlaces places = imagePlaces(japanese, *text::Encoding::byName(name));
        EXPECT_EQ(places.inBytes.size(), 2u) << name;
        EXPECT_EQ(places.found, places.inBytes) << name;
    }
    const ImagePlaces latin = imagePlaces("<html><body><p>\u00e9\u00e8\u00fc</p><img src=a.png>"
                                          "<p>\u00e7</p><img src=b.png></body></html>",
                                          text::Encoding::windows1252());
    EXPECT_EQ(latin.found, (std::vector<std::size_t>{22, 45}));
    EXPECT_EQ(latin.found, latin.inBytes);
}

} // namespace
} // namespace keyloom::audit
