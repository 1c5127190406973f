#include "site/SiteSummary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>

namespace keyloom::site {

using audit::Severity;

namespace {

struct SeverityCounts {
    std::int64_t errors = 0, warnings = 0, notices = 0;
};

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

// For each page, the findings across pages that name it.
std::map<std::string, std::vector<const SiteFinding*>> findingsByPage(const SiteSummary& summary)
{
    std::map<std::string, std::vector<const SiteFinding*>> byPage;
    for (const SiteFinding& finding : summary.findings)
        for (const std::string& page : finding.pages)
            byPage[page].push_back(&finding);
    return byPage;
}

std::string siteFindingsText(const std::string& file, const std::vector<const SiteFinding*>& findings)
{
    std::string text;
    for (const SiteFinding* finding : findings) {
        if (!text.empty())
            text += "; ";
        text += finding->code;
        std::string others;
        for (const std::string& page : finding->pages)
            if (page != file)
                others += (others.empty() ? "" : ", ") + page;
        if (!others.empty() && finding->code.find("missing") == std::string::npos)
            text += ": " + others;
    }
    return text;
}

std::string number(std::int64_t value) { return std::to_string(value); }

} // namespace

SiteSummary summariseSite(std::vector<PageSummary> pages)
{
    std::stable_sort(pages.begin(), pages.end(),
                     [](const PageSummary& a, const PageSummary& b) { return a.sequence < b.sequence; });
    SiteSummary summary;
    summary.findings = checkAcrossPages(pages);
    summary.pages = std::move(pages);
    return summary;
}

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

std::string jsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (char raw : utf8) {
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
    std::string csv =
        "file,size,encoding,title,title_chars,title_pixels,description,description_chars,words,"
        "unique_words,keywords,errors,warnings,notices,site_findings,inlinks,outlinks,broken_links,depth\n";
    const auto byPage = findingsByPage(summary);
    for (const PageSummary& page : summary.pages) {
        SeverityCounts counts{page.errors, page.warnings, page.notices};
        const auto found = byPage.find(page.file);
        const std::vector<const SiteFinding*> none;
        const auto& findings = found == byPage.end() ? none : found->second;
        for (const SiteFinding* finding : findings)
            count(counts, finding->severity);
        const std::string fields[] = {csvField(page.file),
                                      number(page.size),
                                      csvField(page.encoding),
                                      csvField(page.title),
                                      number(page.titleChars),
                                      page.titlePixels ? number(*page.titlePixels) : "",
                                      csvField(page.description),
                                      number(page.descriptionChars),
                                      number(page.wordCount),
                                      number(page.uniqueWordCount),
                                      csvField(page.keywords),
                                      number(counts.errors),
                                      number(counts.warnings),
                                      number(counts.notices),
                                      csvField(siteFindingsText(page.file, findings)),
                                      page.inlinks ? number(*page.inlinks) : "",
                                      page.outlinks ? number(*page.outlinks) : "",
                                      page.brokenLinks ? number(*page.brokenLinks) : "",
                                      page.depth ? number(*page.depth) : ""};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            csv += (i ? "," : "") + fields[i];
        csv += '\n';
    }
    return csv;
}

std::string pageSummaryJson(const PageSummary& page)
{
    std::string json = "{";
    json += "\"sequence\":" + std::to_string(page.sequence);
    json += ",\"file\":" + jsonString(page.file);
    json += ",\"size\":" + number(page.size);
    json += ",\"encoding\":" + jsonString(page.encoding);
    json += ",\"title\":" + jsonString(page.title);
    json += ",\"titleChars\":" + number(page.titleChars);
    json += ",\"titlePixels\":" + (page.titlePixels ? number(*page.titlePixels) : std::string("null"));
    json += ",\"description\":" + jsonString(page.description);
    json += ",\"descriptionChars\":" + number(page.descriptionChars);
    json += ",\"wordCount\":" + number(page.wordCount);
    json += ",\"uniqueWordCount\":" + number(page.uniqueWordCount);
    json += ",\"keywords\":" + jsonString(page.keywords);
    json += ",\"errors\":" + number(page.errors);
    json += ",\"warnings\":" + number(page.warnings);
    json += ",\"notices\":" + number(page.notices);
    json += "}";
    return json;
}

std::string summaryJson(const SiteSummary& summary)
{
    std::string json = "{\"pages\":[";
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
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("summary"))
        return std::nullopt;
    const nlohmann::json& data = parsed["summary"];
    try {
        PageSummary page;
        page.sequence = data.at("sequence").get<std::uint64_t>();
        page.file = data.at("file").get<std::string>();
        page.size = data.at("size").get<std::int64_t>();
        page.encoding = data.at("encoding").get<std::string>();
        page.title = data.at("title").get<std::string>();
        page.titleChars = data.at("titleChars").get<std::int64_t>();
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
        return page;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace keyloom::site
