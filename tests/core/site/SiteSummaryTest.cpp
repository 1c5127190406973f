/*
 * Page summaries made by hand go through the checks across pages, the CSV writer, the JSON line
 * writer and reader, and the CSV parser. No page is read from disk: page() fills four fields and a
 * test sets whatever else it needs. For the CSV tests summariseSite comes first and its result
 * goes to summaryCsv, so the rows show both the run order and the findings that compare pages.
 * Whole rows and cells are compared exactly, so a moved column or a reworded finding fails here.
 */
#include "site/SiteSummary.h"
#include "site/CsvTable.h"

#include <gtest/gtest.h>

using namespace keyloom::site;

namespace {

// Counts and optional fields keep their defaults, so a row can show title_chars 0 beside a title
// that is not empty.
PageSummary page(std::uint64_t sequence, std::string file, std::string title, std::string description)
{
    PageSummary summary;
    summary.sequence = sequence;
    summary.file = std::move(file);
    summary.title = std::move(title);
    summary.description = std::move(description);
    return summary;
}

} // namespace

TEST(SiteChecks, DuplicatesNearDuplicatesAndMissingFields)
{
    // b.html matches a.html only once case and outer spaces are ignored, and f.html matches e.html
    // only once a run of spaces counts as one. d.html and i.html both come down to an empty title,
    // which must make them missing, not duplicates of each other.
    const std::vector<PageSummary> pages = {
        page(0, "a.html", "Home", "Welcome"),
        page(1, "b.html", "  HOME ", "Welcome"),
        page(2, "c.html", "Home", ""),
        page(3, "d.html", "", "Other"),
        page(4, "e.html", "Contact us", "Say"),
        page(5, "f.html", "Contact  us", "Hi"),
        // Unicode case folding and white space: "Straße" folds as "STRASSE", a no-break space is a space.
        page(6, "g.html", "Stra\u00DFe\u00A0\u00C9T\u00C9", "1"),
        page(7, "h.html", "STRASSE \u00e9t\u00e9", "2"),
        page(8, "i.html", "\u00A0", "3"),
    };
    const std::vector<SiteFinding> findings = checkAcrossPages(pages);
    std::vector<std::pair<std::string, std::vector<std::string>>> seen;
    for (const SiteFinding& finding : findings)
        seen.emplace_back(finding.code, finding.pages);
    // The order is part of the expectation: title groups, then descriptions, then missing fields.
    // The exact group holds a.html and c.html, whose titles are the same bytes; the near group
    // lists both again because b.html joins them.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"site-duplicate-title", {"a.html", "c.html"}},
        {"site-near-duplicate-title", {"a.html", "b.html", "c.html"}},
        {"site-near-duplicate-title", {"e.html", "f.html"}},
        {"site-near-duplicate-title", {"g.html", "h.html"}},
        {"site-duplicate-description", {"a.html", "b.html"}},
        {"site-missing-title", {"d.html", "i.html"}},
        {"site-missing-description", {"c.html"}},
    };
    EXPECT_EQ(seen, expected);
}

TEST(SiteSummary, CsvQuotesFieldsAndCountsFindingsOfEachPage)
{
    // The comma and quotes in the name and the line break in the title each force their field into
    // quotes.
    PageSummary quoted = page(1, "b,\"x\".html", "Line\nbreak", "d");
    quoted.errors = 2;
    // The pages are given in reverse, so the rows come out right only if they are ordered by
    // sequence.
    const SiteSummary summary = summariseSite({quoted, page(0, "a.html", "Line\nbreak", "d")});
    const std::string csv = summaryCsv(summary);
    // No column name holds a line break, so the first one ends the header. The rows cannot be
    // split this way, as their titles hold one.
    const std::string header = csv.substr(0, csv.find('\n') + 1);
    EXPECT_EQ(header, "file,size,encoding,title,title_chars,title_pixels,description,description_chars,"
                      "description_pixels,words,unique_words,keywords,canonical,lang,h1,og_title,errors,warnings,"
                      "notices,codes,site_findings,inlinks,outlinks,broken_links,depth,readability,"
                      "readability_band\n");
    // Run order first; the second page's name is quoted with its quotes doubled.
    EXPECT_EQ(csv.substr(header.size()),
              "a.html,0,,\"Line\nbreak\",0,,d,0,,0,0,,,,,,0,2,0,,"
              "\"site-duplicate-title (2 pages): b,\"\"x\"\".html; site-duplicate-description (2 pages): "
              "b,\"\"x\"\".html\",,,,,,\n"
              "\"b,\"\"x\"\".html\",0,,\"Line\nbreak\",0,,d,0,,0,0,,,,,,2,2,0,,"
              "site-duplicate-title (2 pages): a.html; site-duplicate-description (2 pages): a.html,,,,,,\n");
    EXPECT_EQ(csv.find('\r'), std::string::npos);
}

TEST(SiteSummary, ReadabilityColumnsShowTheScoreAndBandWhenMade)
{
    PageSummary scored = page(0, "a.html", "A", "d");
    // The score is written with one decimal, so 64.26 becomes 64.3.
    scored.readability = 64.26;
    scored.readabilityBand = "plain English";
    const std::string csv = summaryCsv(summariseSite({scored, page(1, "b.html", "B", "e")}));
    // Finds a row by the line break before its file name and returns its last 20 characters,
    // enough for the 19 of the longest ending expected. The min keeps the start from wrapping
    // below zero on a shorter row.
    const auto rowEnd = [&](std::string_view file) {
        const std::size_t start = csv.find(std::string("\n") + std::string(file)) + 1;
        const std::string row = csv.substr(start, csv.find('\n', start) - start);
        return row.substr(row.size() - std::min<std::size_t>(row.size(), 20));
    };
    EXPECT_TRUE(rowEnd("a.html").ends_with(",64.3,plain English")) << rowEnd("a.html");
    EXPECT_TRUE(rowEnd("b.html").ends_with(",,")) << rowEnd("b.html");
    // The JSONL line carries them through shards; without a score it writes none.
    EXPECT_EQ(pageSummaryFromJsonLine("{\"summary\":" + pageSummaryJson(scored) + "}")->readabilityBand,
              "plain English");
    EXPECT_EQ(pageSummaryJson(page(1, "b.html", "B", "e")).find("readability"), std::string::npos);
}

TEST(SiteSummary, CsvCellNamesAFewOtherPagesAndCountsTheRest)
{
    std::vector<PageSummary> pages;
    for (int i = 0; i < 6; ++i)
        pages.push_back(page(static_cast<std::uint64_t>(i), "p" + std::to_string(i) + ".html", "Same", ""));
    const std::string csv = summaryCsv(summariseSite(pages));
    // Skips row + 1 line breaks, the first being the header's, which works because no field here
    // holds one. The cell runs from the quote just before its first finding code to the next quote
    // that a comma follows.
    const auto cellOf = [&](std::size_t row) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= row; ++i)
            start = csv.find('\n', start) + 1;
        const std::string line = csv.substr(start, csv.find('\n', start) - start);
        const std::size_t cell = line.find("site-") - 1;
        return line.substr(cell, line.find("\",", cell + 1) + 1 - cell);
    };
    // Five other pages share the title: three are named in run order and two are counted. A
    // missing field gives just the number of pages.
    EXPECT_EQ(cellOf(0), "\"site-duplicate-title (6 pages): p1.html, p2.html, p3.html and 2 more; "
                         "site-missing-description (6 pages)\"");
    // The page leaves itself out, so p3.html moves up into the third place.
    EXPECT_EQ(cellOf(2), "\"site-duplicate-title (6 pages): p0.html, p1.html, p3.html and 2 more; "
                         "site-missing-description (6 pages)\"");
}

TEST(SiteSummary, PageSummaryReadsBackFromItsJsonLine)
{
    PageSummary original = page(42, "d/\xC3\xA9t\xC3\xA9.html", "Caf\xC3\xA9 \"quoted\" \\ tab\t", "ctl\x01");
    original.size = 12345;
    original.encoding = "UTF-8";
    original.titleChars = 20;
    original.titlePixels = 180;
    original.wordCount = 7;
    original.notices = 1;
    original.descriptionPixels = 300;
    original.codes = "title-missing lang-missing";
    original.canonical = "https://example.org/";
    original.lang = "fr";
    original.h1 = "Caf\xC3\xA9";
    original.ogTitle = "\"og\"";
    // The outer file name differs from the summary's own, so a reader that took the wrong one
    // would fail the comparison.
    const std::string line = "{\"file\":\"x\",\"summary\":" + pageSummaryJson(original) + "}";
    EXPECT_EQ(pageSummaryFromJsonLine(line), original);
    // A width that is not set has to come back as not set, not as zero.
    original.titlePixels.reset();
    EXPECT_EQ(pageSummaryFromJsonLine("{\"summary\":" + pageSummaryJson(original) + "}"), original);
    // A summary whose file is a number is refused as a whole, like a line that has no summary.
    for (const char* bad : {"", "not json", "{\"file\":\"x\"}", "{\"summary\":{\"file\":3}}"})
        EXPECT_FALSE(pageSummaryFromJsonLine(bad)) << bad;
}

TEST(Csv, ReadsWhatTheSummaryWritesAndRefusesBrokenQuotes)
{
    std::string problem;
    // The input mixes both line endings, and its blank line gives no row. A trailing comma still
    // makes a second, empty field.
    const auto table =
        keyloom::site::parseCsv("file,description\r\n\"a,b.html\",\"say \"\"hi\"\"\nthere\"\n\nc.html,\n", problem);
    ASSERT_TRUE(table) << problem;
    const std::vector<std::vector<std::string>> expected = {
        {"file", "description"}, {"a,b.html", "say \"hi\"\nthere"}, {"c.html", ""}};
    EXPECT_EQ(*table, expected);
    // An open quote is reported on the line where it starts, even though the field runs on past
    // the line break.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"a,\"open\n", "line 1: a quoted field does not end"},
        {"a\nb\"c\n", "line 2: a quote inside a field that is not quoted"},
        {"\"x\"y\n", "line 1: text after a quoted field"},
    };
    for (const auto& [text, message] : broken) {
        EXPECT_FALSE(keyloom::site::parseCsv(text, problem)) << text;
        EXPECT_EQ(problem, message);
    }
}
