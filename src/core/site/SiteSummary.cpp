/*
 * Builds a site's summary from its page summaries and writes it as CSV or JSON. summariseSite puts
 * the pages in run order and runs the checks across pages; summaryCsv and summaryJson then write
 * the result without changing it. The CSV folds the findings across pages into each page's row,
 * while the JSON lists them apart and leaves the page counts alone. pageSummaryFromJsonLine reads
 * back the members that pageSummaryJson writes, so the two must change together.
 */
#include "site/SiteSummary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace keyloom::site {

using audit::Severity;

namespace {

struct SeverityCounts {
    std::int64_t errors = 0, warnings = 0, notices = 0;
};

// Adds one finding to the counter of its severity. A new Severity value needs its own case here,
// or its findings would go uncounted.
void count(SeverityCounts& counts, Severity severity)
{
    switch (severity) {
    case Severity::Error:
        ++counts.errors;
        break;
    case Severity::Warning:
        ++counts.warnings;
        break;
    case Severity::Notice:
        ++counts.notices;
        break;
    }
}

// A finding across pages that names a page, and how many times it does.
struct PageFinding {
    // Points into the summary's findings, so the summary must stay alive and unchanged while the
    // map is in use.
    const SiteFinding* finding;
    // More than 1 when several pages of the run share one file name, since a finding lists a name
    // once per page.
    std::size_t times;
};

// For each page, the findings across pages that name it.
std::unordered_map<std::string, std::vector<PageFinding>> findingsByPage(const SiteSummary& summary)
{
    std::unordered_map<std::string, std::vector<PageFinding>> byPage;
    for (const SiteFinding& finding : summary.findings)
        for (const std::string& page : finding.pages) {
            std::vector<PageFinding>& findings = byPage[page];
            // Findings are visited one after another, so a repeat of the current one can only be
            // the last entry of the page's list. Comparing addresses rather than codes keeps apart
            // two findings with the same code, such as two different repeated titles.
            if (!findings.empty() && findings.back().finding == &finding)
                ++findings.back().times;
            else
                findings.push_back({&finding, 1});
        }
    return byPage;
}

// Each finding that names the page, with how many pages it concerns and the
// first few of the others: the cell stays short whatever the site's size.
std::string siteFindingsText(const std::string& file, const std::vector<PageFinding>& findings)
{
    std::string text;
    for (const PageFinding& found : findings) {
        const SiteFinding* finding = found.finding;
        if (!text.empty())
            text += "; ";
        text += finding->code + " (" + std::to_string(finding->pages.size()) + " pages)";
        // Pages that lack a title or description have no tie to one another, so the count is
        // enough and the others are not named.
        if (finding->code.find("missing") != std::string::npos)
            continue;
        if (const std::string others = otherPagesNamed(*finding, file); !others.empty())
            text += ": " + others;
    }
    return text;
}

std::string number(std::int64_t value) { return std::to_string(value); }

// A score as the summary shows it: one decimal, "." whatever the locale.
std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// 182.6 becomes "183". The JSON uses this too, so a time read back from it is the rounded one.
std::string wholeMilliseconds(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", ms);
    return text;
}

std::string httpFields(const std::optional<HttpFacts>& http)
{
    // The text is appended to a finished row and so starts with a comma. Five commas make five
    // empty fields, which keeps a page without an answer in line with the five extra columns of a
    // crawl.
    if (!http)
        return ",,,,,";
    return "," + csvField(http->url) + "," + std::to_string(http->status) + "," + csvField(http->redirectTo) + "," +
           wholeMilliseconds(http->ttfbMs) + "," + std::to_string(http->bytes);
}

} // namespace

SiteSummary summariseSite(std::vector<PageSummary> pages)
{
    // Pages may arrive in any order, for instance as threads finish them. The checks need run
    // order to name the first page of a group, and a stable sort leaves pages with equal sequence
    // numbers as they were given.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const PageSummary& a, const PageSummary& b) { return a.sequence < b.sequence; });
    SiteSummary summary;
    // The checks have to run before the move on the next line, which takes the pages out of the
    // vector.
    summary.findings = checkAcrossPages(pages);
    summary.pages = std::move(pages);
    return summary;
}

std::string otherPagesNamed(const SiteFinding& finding, const std::string& page)
{
    // How many of the other pages are named; the count says the rest.
    constexpr std::size_t kPagesNamed = 3;
    std::string text;
    std::size_t others = 0;
    for (const std::string& other : finding.pages) {
        if (other == page)
            continue;
        // The counter goes on past the limit so that the rest can be stated. For page a in a
        // finding on a, b, c, d, e, f there are five others, and the text is "b, c, d and 2 more".
        // Entries equal to `page` were skipped and do not count; with no others the text is empty.
        if (++others <= kPagesNamed)
            text += (others == 1 ? "" : ", ") + other;
    }
    if (others > kPagesNamed)
        text += " and " + std::to_string(others - kPagesNamed) + " more";
    return text;
}

// Quotes a text only when it holds a comma, a quote, a CR or an LF, and doubles the quotes inside.
// Red, "new" becomes "Red, ""new""", and a line break stays in the field as it is.
std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

// The text has to be UTF-8 already: bytes from 0x80 up are copied through unchecked. Line breaks
// are escaped, so the result stays on one line.
std::string jsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (char raw : utf8) {
        // With a signed char, bytes of multi-byte characters would be negative, pass the test for
        // control characters below and be escaped wrongly.
        const auto byte = static_cast<unsigned char>(raw);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += raw;
            }
        }
    }
    out += '"';
    return out;
}

std::string summaryCsv(const SiteSummary& summary)
{
    // The names stand in the same order as the `fields` array below, 27 of each. A column added to
    // one has to go in the same place in the other.
    std::string csv = "file,size,encoding,title,title_chars,title_pixels,description,description_chars,"
                      "description_pixels,"
                      "words,unique_words,keywords,"
                      "canonical,lang,h1,og_title,"
                      "errors,warnings,notices,"
                      "codes,"
                      "site_findings,"
                      "inlinks,outlinks,broken_links,depth,"
                      "readability,readability_band";
    // A crawl's pages have the server's answer too; a folder's table stays as it was.
    const bool crawled = std::any_of(summary.pages.begin(), summary.pages.end(),
                                     [](const PageSummary& page) { return page.http.has_value(); });
    // One page with an answer is enough to give the whole table the extra columns; rows without
    // one are padded by httpFields.
    csv += crawled ? ",url,status,redirect_to,ttfb_ms,bytes\n" : "\n";
    const auto byPage = findingsByPage(summary);
    for (const PageSummary& page : summary.pages) {
        // Starts from the page's own counts. The loop below adds the findings across pages, so a
        // page with 1 warning of its own that shares its title with another page shows 2.
        SeverityCounts counts{page.errors, page.warnings, page.notices};
        const auto found = byPage.find(page.file);
        // Stands in for pages no finding names. Both arms of the choice below are const vectors,
        // so the reference binds to one of them and nothing is copied.
        const std::vector<PageFinding> none;
        const auto& findings = found == byPage.end() ? none : found->second;
        // A finding counts as often as it names this file.
        for (const PageFinding& named : findings)
            for (std::size_t time = 0; time < named.times; ++time)
                count(counts, named.finding->severity);
        // An unset optional becomes an empty field, which differs from a measured 0: inlinks of 0
        // writes "0", while a run without a link graph leaves the cell empty.
        const std::string fields[] = {csvField(page.file),
                                      number(page.size),
                                      csvField(page.encoding),
                                      csvField(page.title),
                                      number(page.titleChars),
                                      page.titlePixels ? number(*page.titlePixels) : "",
                                      csvField(page.description),
                                      number(page.descriptionChars),
                                      page.descriptionPixels ? number(*page.descriptionPixels) : "",
                                      number(page.wordCount),
                                      number(page.uniqueWordCount),
                                      csvField(page.keywords),
                                      csvField(page.canonical),
                                      csvField(page.lang),
                                      csvField(page.h1),
                                      csvField(page.ogTitle),
                                      number(counts.errors),
                                      number(counts.warnings),
                                      number(counts.notices),
                                      csvField(page.codes),
                                      csvField(siteFindingsText(page.file, findings)),
                                      page.inlinks ? number(*page.inlinks) : "",
                                      page.outlinks ? number(*page.outlinks) : "",
                                      page.brokenLinks ? number(*page.brokenLinks) : "",
                                      page.depth ? number(*page.depth) : "",
                                      page.readability ? oneDecimal(*page.readability) : "",
                                      csvField(page.readabilityBand)};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            csv += (i ? "," : "") + fields[i];
        if (crawled)
            csv += httpFields(page.http);
        csv += '\n';
    }
    return csv;
}

// Writes the page as one JSON object without line breaks. pageSummaryFromJsonLine expects this
// object under a "summary" member and returns nothing for the bare object.
std::string pageSummaryJson(const PageSummary& page)
{
    std::string json = "{";
    json += "\"sequence\":" + std::to_string(page.sequence);
    json += ",\"file\":" + jsonString(page.file);
    json += ",\"size\":" + number(page.size);
    json += ",\"encoding\":" + jsonString(page.encoding);
    json += ",\"title\":" + jsonString(page.title);
    json += ",\"titleChars\":" + number(page.titleChars);
    // Written as null rather than left out when unmeasured, because the reader requires this
    // member to be present.
    json += ",\"titlePixels\":" + (page.titlePixels ? number(*page.titlePixels) : std::string("null"));
    json += ",\"description\":" + jsonString(page.description);
    json += ",\"descriptionChars\":" + number(page.descriptionChars);
    json +=
        ",\"descriptionPixels\":" + (page.descriptionPixels ? number(*page.descriptionPixels) : std::string("null"));
    json += ",\"wordCount\":" + number(page.wordCount);
    json += ",\"uniqueWordCount\":" + number(page.uniqueWordCount);
    json += ",\"keywords\":" + jsonString(page.keywords);
    // These three are the page's own findings, without those across pages that the CSV adds.
    // Summaries read back can therefore go through summariseSite again without counting anything
    // twice.
    json += ",\"errors\":" + number(page.errors);
    json += ",\"warnings\":" + number(page.warnings);
    json += ",\"notices\":" + number(page.notices);
    json += ",\"codes\":" + jsonString(page.codes);
    json += ",\"canonical\":" + jsonString(page.canonical);
    json += ",\"lang\":" + jsonString(page.lang);
    json += ",\"h1\":" + jsonString(page.h1);
    json += ",\"ogTitle\":" + jsonString(page.ogTitle);
    if (page.readability) { // only then: a run without readability writes what it always wrote
        json += ",\"readability\":" + oneDecimal(*page.readability);
        json += ",\"readabilityBand\":" + jsonString(page.readabilityBand);
    }
    if (page.http) { // a crawl's page only
        json += ",\"http\":{\"url\":" + jsonString(page.http->url);
        json += ",\"status\":" + std::to_string(page.http->status);
        json += ",\"redirectTo\":" + jsonString(page.http->redirectTo);
        json += ",\"ttfbMs\":" + wholeMilliseconds(page.http->ttfbMs);
        json += ",\"bytes\":" + std::to_string(page.http->bytes) + "}";
    }
    json += "}";
    return json;
}

// Puts each page and each finding on a line of its own inside one JSON document. The separator
// comes before an element, so the last has no comma after it and an empty list is written as [].
std::string summaryJson(const SiteSummary& summary)
{
    std::string json = "{\"schema\":\"keyloom-summary-1\",\"pages\":[";
    for (std::size_t i = 0; i < summary.pages.size(); ++i)
        json += (i ? ",\n" : "\n") + pageSummaryJson(summary.pages[i]);
    json += "],\"siteFindings\":[";
    for (std::size_t i = 0; i < summary.findings.size(); ++i) {
        const SiteFinding& finding = summary.findings[i];
        json += i ? ",\n" : "\n";
        json += "{\"code\":" + jsonString(finding.code);
        json += ",\"severity\":" + jsonString(audit::severityName(finding.severity));
        json += ",\"message\":" + jsonString(finding.message);
        json += ",\"pages\":[";
        for (std::size_t p = 0; p < finding.pages.size(); ++p)
            json += (p ? "," : "") + jsonString(finding.pages[p]);
        json += "]}";
    }
    json += "]}\n";
    return json;
}

std::optional<PageSummary> pageSummaryFromJsonLine(std::string_view line)
{
    // The last argument turns exceptions off for parsing: a malformed line gives a discarded
    // value, tested next.
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("summary"))
        return std::nullopt;
    // The test for "summary" above has to come first, since operator[] on a const object requires
    // the key to exist.
    const nlohmann::json& data = parsed["summary"];
    // at() throws for a missing member and get() for one of the wrong type, and both exceptions
    // derive from json::exception. One bad required member thus rejects the whole line, and the
    // caller gets no half-filled page.
    try {
        PageSummary page;
        page.sequence = data.at("sequence").get<std::uint64_t>();
        page.file = data.at("file").get<std::string>();
        page.size = data.at("size").get<std::int64_t>();
        page.encoding = data.at("encoding").get<std::string>();
        page.title = data.at("title").get<std::string>();
        page.titleChars = data.at("titleChars").get<std::int64_t>();
        // The member has to be there but may be null, which leaves the width unset.
        if (!data.at("titlePixels").is_null())
            page.titlePixels = data.at("titlePixels").get<std::int64_t>();
        page.description = data.at("description").get<std::string>();
        page.descriptionChars = data.at("descriptionChars").get<std::int64_t>();
        page.wordCount = data.at("wordCount").get<std::int64_t>();
        page.uniqueWordCount = data.at("uniqueWordCount").get<std::int64_t>();
        page.keywords = data.at("keywords").get<std::string>();
        page.errors = data.at("errors").get<std::int64_t>();
        page.warnings = data.at("warnings").get<std::int64_t>();
        page.notices = data.at("notices").get<std::int64_t>();
        // Lines written before these members were added read as empty.
        if (data.contains("descriptionPixels") && !data["descriptionPixels"].is_null())
            page.descriptionPixels = data["descriptionPixels"].get<std::int64_t>();
        // value() falls back to "" only when the member is absent. One that is present but not a
        // string, null included, throws and rejects the line.
        page.codes = data.value("codes", "");
        page.canonical = data.value("canonical", "");
        page.lang = data.value("lang", "");
        page.h1 = data.value("h1", "");
        page.ogTitle = data.value("ogTitle", "");
        // Anything but a number leaves the score unset and does not reject the line.
        if (data.contains("readability") && data["readability"].is_number())
            page.readability = data["readability"].get<double>();
        page.readabilityBand = data.value("readabilityBand", "");
        // An absent or non-object "http" leaves the page without an answer, as for a page read
        // from a file. Once it is an object, all five members are required, and a missing one
        // rejects the line.
        if (data.contains("http") && data["http"].is_object()) {
            const nlohmann::json& http = data["http"];
            page.http = HttpFacts{http.at("url").get<std::string>(), http.at("status").get<int>(),
                                  http.at("redirectTo").get<std::string>(), http.at("ttfbMs").get<double>(),
                                  http.at("bytes").get<std::uint64_t>()};
        }
        return page;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace keyloom::site
