#pragma once

#include "site/PageSummary.h"
#include "site/SiteChecks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::site {

// A whole run's summary: the pages in run order and the findings across them.
struct SiteSummary {
    std::vector<PageSummary> pages;
    std::vector<SiteFinding> findings;
};

// Sorts the pages into run order and makes the checks across them.
SiteSummary summariseSite(std::vector<PageSummary> pages);

// RFC 4180 CSV, UTF-8, LF line ends: a header, then one row a page. The
// severity columns count the page's own findings and those across pages that
// name it; "site_findings" names those codes, each with the number of pages it
// concerns and the first three of the others ("and N more" counts the rest), so
// that the table grows with the pages, not with their square.
std::string summaryCsv(const SiteSummary& summary);
// The pages a finding across pages names besides `page`, as the CSV's cell and
// the window name them: the first three, then "and N more" for the rest; ""
// when it names no other.
std::string otherPagesNamed(const SiteFinding& finding, const std::string& page);
// {"pages":[...],"siteFindings":[...]}, one page a line.
std::string summaryJson(const SiteSummary& summary);

// One page's summary as a JSON object (as the "summary" member of a JSONL line).
std::string pageSummaryJson(const PageSummary& page);
// Reads the "summary" member of one JSONL line back; nullopt when the line is
// not a JSON object with a well-formed one.
std::optional<PageSummary> pageSummaryFromJsonLine(std::string_view line);

// RFC 4180 field: quoted when it holds a comma, a quote, CR or LF.
std::string csvField(std::string_view text);
// A JSON string of UTF-8 text.
std::string jsonString(std::string_view utf8);

} // namespace keyloom::site
