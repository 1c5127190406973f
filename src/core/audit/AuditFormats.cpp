/*
 * Writes audit results as a text report, JSON, SARIF and a short block for the page report. Two
 * pairs of functions have to stay in step. findingTextSize measures what appendFindingText writes,
 * and PageTextReport relies on that to cut a finished report into findings and merge later ones
 * in. findingsJsonLine writes by hand the members findingJson builds as a tree, with
 * appendJsonText matching the JSON library's escaping. Apart from PageTextReport, which keeps one
 * page's report, these functions hold no state between calls.
 */
#include "audit/AuditFormats.h"

#include "audit/RuleCatalog.h"
#include "text/FileNameText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace keyloom::audit {

namespace {

using nlohmann::ordered_json;

// Only a count of exactly 1 takes the singular, so 0 gives "0 errors".
std::string plural(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Takes bare numbers as well as a result, because PageTextReport adds up counts for which no
// AuditResult exists. Counts of 1, 0 and 3 give "1 error, 0 warnings, 3 notices".
std::string countsLine(std::size_t errors, std::size_t warnings, std::size_t notices)
{
    return plural(errors, "error", "errors") + ", " + plural(warnings, "warning", "warnings") + ", " +
           plural(notices, "notice", "notices");
}

std::string countsLine(const AuditResult& result)
{
    return countsLine(result.count(Severity::Error), result.count(Severity::Warning), result.count(Severity::Notice));
}

std::string summaryLine(const AuditSummary& summary)
{
    // Every word of the visible text, unfiltered: not the word analysis's count.
    return plural(summary.words, "word of text", "words of text") +
           "; links: " + std::to_string(summary.internalLinks) + " internal, " + std::to_string(summary.externalLinks) +
           " external, " + std::to_string(summary.nofollowLinks) + " nofollow";
}

// The members keep this order in the output. One added or moved here has to be added or moved in
// findingsJsonLine too, or the two forms differ.
ordered_json findingJson(const Finding& finding)
{
    return {{"code", finding.code},       {"severity", severityName(finding.severity)},
            {"message", finding.message}, {"offset", finding.offset},
            {"line", finding.line},       {"column", finding.column},
            {"hint", finding.hint}};
}

ordered_json groupsJson(const std::vector<GroupFinding>& findings)
{
    // Made an array explicitly, so that no findings give [] and not null.
    ordered_json groups = ordered_json::array();
    for (const GroupFinding& f : findings)
        groups.push_back(
            {{"code", f.code}, {"severity", severityName(f.severity)}, {"message", f.message}, {"pages", f.files}});
    return groups;
}

// SARIF calls the lowest of the three levels "note"; the other names pass through unchanged.
std::string_view sarifLevel(Severity severity)
{
    return severity == Severity::Notice ? "note" : severityName(severity);
}

// A file name as a URI reference: letters, digits, "-._~/" stay, every other byte is %XX.
std::string fileUri(std::string_view file)
{
    std::string uri;
    // Unsigned, because a negative char would be widened by the format and print more than two hex
    // digits. A space becomes %20, and the two bytes of a UTF-8 "é" become %C3%A9.
    for (unsigned char c : file) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (keep) {
            uri += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// "V1.62" -> "1.62": SARIF readers compare the tool's version as a number.
std::string numericVersion(std::string_view version)
{
    // A version without a digit is passed on whole.
    const std::size_t digit = version.find_first_of("0123456789");
    return std::string(digit == std::string_view::npos ? version : version.substr(digit));
}

ordered_json ruleJson(const RuleInfo& rule)
{
    return {{"id", rule.code},
            {"shortDescription", {{"text", rule.summary}}},
            {"defaultConfiguration", {{"level", sarifLevel(rule.defaultSeverity)}}}};
}

ordered_json acrossPagesRule(std::string_view code)
{
    for (const RuleInfo& rule : acrossPagesRuleCatalog())
        if (rule.code == code)
            return ruleJson(rule);
    // A code the catalog does not know still gets a rule, with the code as its text and no default
    // level, so its results have something to point to.
    return {{"id", code}, {"shortDescription", {{"text", code}}}};
}

// The element of each page a finding across pages is about.
std::string_view acrossPagesElement(std::string_view code)
{
    // The ending of the code decides, so a new code about titles or descriptions needs the same
    // ending to be placed on its element; any other code is placed on the whole page.
    if (code.ends_with("-title"))
        return "html/head/title";
    if (code.ends_with("-description"))
        return "html/head/meta[@name='description']";
    return "html";
}

// JSON output must be valid UTF-8: bad bytes in a message (quoted from the page) become U+FFFD.
std::string dump(const ordered_json& json)
{
    // With its default handler the library throws on bytes that are not UTF-8, which would lose
    // the whole report.
    return json.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

} // namespace

namespace {

// The pieces between a finding's parts in its two lines of the text report.
constexpr std::string_view kAfterFile = ":";
constexpr std::string_view kAfterLine = ":";
constexpr std::string_view kAfterColumn = ": ";
constexpr std::string_view kAfterSeverity = ": ";
constexpr std::string_view kBeforeCode = " [";
constexpr std::string_view kBeforeHint = "]\n    hint: ";
constexpr std::string_view kAfterHint = "\n";

void appendNumber(std::string& text, std::size_t number)
{
    // A 64-bit number has at most 20 digits, so to_chars cannot run out of room and its error code
    // needs no look.
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

std::size_t decimalDigits(std::size_t number)
{
    // Starts at 1 because 0 is written as one digit too; 1234 is divided three times and gives 4.
    std::size_t digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

// Appended piece by piece: a site's report is made of many short lines.
void appendFindingText(std::string& text, std::string_view file, const Finding& f)
{
    text.append(file).append(kAfterFile);
    appendNumber(text, f.line);
    text.append(kAfterLine);
    appendNumber(text, f.column);
    text.append(kAfterColumn).append(severityName(f.severity)).append(kAfterSeverity).append(f.message);
    text.append(kBeforeCode).append(f.code).append(kBeforeHint).append(f.hint).append(kAfterHint);
}

// How many bytes appendFindingText appends for the finding.
std::size_t findingTextSize(std::string_view file, const Finding& f)
{
    return file.size() + kAfterFile.size() + decimalDigits(f.line) + kAfterLine.size() + decimalDigits(f.column) +
           kAfterColumn.size() + severityName(f.severity).size() + kAfterSeverity.size() + f.message.size() +
           kBeforeCode.size() + f.code.size() + kBeforeHint.size() + f.hint.size() + kAfterHint.size();
}

// The counts come as finished text, because appendWith makes them from its own totals and not from
// a result.
void appendPageLine(std::string& text, std::string_view file, const std::string& counts, const AuditSummary& summary)
{
    text.append(file).append(": ").append(counts).append("; ").append(summaryLine(summary)).append(1, '\n');
}

// This order is the layout of m_counts and of the numbers handed to countsLine; changing it in one
// place would swap the totals.
std::size_t severityIndex(Severity severity)
{
    return severity == Severity::Error ? 0 : severity == Severity::Warning ? 1 : 2;
}

} // namespace

// The findings are written in the order the result holds them, with no sorting here. A page
// without findings still gets its summary line.
void appendAuditText(std::string& text, std::string_view file, const AuditResult& result)
{
    for (const Finding& f : result.findings)
        appendFindingText(text, file, f);
    appendPageLine(text, file, countsLine(result), result.summary);
}

std::string auditText(const std::vector<AuditedPage>& pages)
{
    std::string text;
    for (const AuditedPage& page : pages)
        appendAuditText(text, page.file, page.result);
    return text;
}

std::string auditText(std::string_view file, const AuditResult& result)
{
    std::string text;
    appendAuditText(text, file, result);
    return text;
}

// `made` has to come from the same file name and result, since the ends are added up from the
// findings and not looked for in the text. Findings of 38 and 50 bytes give the ends 38 and 88;
// what follows byte 88 is the page's summary line.
PageTextReport::PageTextReport(std::string made, std::string file, const AuditResult& result)
    : m_text(std::move(made)), m_file(std::move(file)), m_summary(result.summary)
{
    std::size_t end = 0;
    m_findings.reserve(result.findings.size());
    for (const Finding& f : result.findings) {
        end += findingTextSize(m_file, f);
        m_findings.push_back({f.offset, end});
        ++m_counts[severityIndex(f.severity)];
    }
}

// Reuses the finished text of the page's own findings and formats only the added ones. Both lists
// are sorted by offset and then merged, and a new summary line is written because the counts have
// changed.
void PageTextReport::appendWith(std::string& text, const std::vector<Finding>& more) const
{
    // Nothing to merge, so the report goes out as it was made, its old summary line included.
    if (more.empty()) {
        text += m_text;
        return;
    }
    // In the order a stable sort by offset gives the page's findings followed by the others.
    struct Piece {
        std::size_t offset;
        std::size_t start;
        std::size_t end;
    };
    // The pieces are cut before sorting, since each one starts where the one made before it ends:
    // the ends 38 and 88 give the ranges 0 to 38 and 38 to 88.
    std::vector<Piece> own;
    own.reserve(m_findings.size());
    std::size_t start = 0;
    for (const auto& [offset, end] : m_findings) {
        own.push_back({offset, start, end});
        start = end;
    }
    std::stable_sort(own.begin(), own.end(), [](const Piece& a, const Piece& b) { return a.offset < b.offset; });
    std::vector<const Finding*> others;
    for (const Finding& f : more)
        others.push_back(&f);
    // Sorts pointers, so the caller's list stays in its order and no finding is copied. Being
    // stable, it keeps added findings with equal offsets in the order given.
    std::stable_sort(others.begin(), others.end(),
                     [](const Finding* a, const Finding* b) { return a->offset < b->offset; });

    // A copy, because the stored totals must stay those of the page alone for the next call.
    std::size_t counts[3] = {m_counts[0], m_counts[1], m_counts[2]};
    auto other = others.begin();
    for (const Piece& piece : own) {
        // The strict comparison puts the page's own finding first at equal offsets. With own
        // offsets 10 and 40 and added ones 10 and 25, the order is own 10, added 10, added 25, own
        // 40.
        for (; other != others.end() && (*other)->offset < piece.offset; ++other)
            appendFindingText(text, m_file, **other);
        text.append(m_text, piece.start, piece.end - piece.start);
    }
    // What is left lies at or behind the last own finding; if the page had none, that is the whole
    // list.
    for (; other != others.end(); ++other)
        appendFindingText(text, m_file, **other);
    for (const Finding& f : more)
        ++counts[severityIndex(f.severity)];
    // The stored text's summary line lies behind the last piece, so it was not copied above and
    // does not appear twice.
    appendPageLine(text, m_file, countsLine(counts[0], counts[1], counts[2]), m_summary);
}

std::string groupFindingsText(const std::vector<GroupFinding>& findings)
{
    std::string text;
    for (const GroupFinding& f : findings) {
        text += "across pages: " + std::string(severityName(f.severity)) + ": " + f.message + " [" + f.code + "]\n";
        for (const std::string& file : f.files)
            text += "    " + file + "\n";
    }
    return text;
}

std::string groupFindingsJsonLine(const std::vector<GroupFinding>& findings)
{
    // "siteFindings" first: a reader of the JSONL tells this line by its start.
    const ordered_json line = {{"siteFindings", groupsJson(findings)}, {"schema", "keyloom-site-findings-1"}};
    // An indent of -1 keeps the JSON on one line; line breaks inside a message are escaped, so the
    // record cannot be split.
    return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

// Gives "[]" for a page without findings and, unlike groupFindingsJsonLine, adds no line end, so
// the array can be set into a longer line.
std::string findingsJsonLine(const AuditResult& result)
{
    // Written straight, member by member in findingJson's order: a page may have many findings.
    std::string out = "[";
    for (const Finding& f : result.findings) {
        // Only the opening bracket is there before the first finding, so a longer text means a
        // comma is due.
        if (out.size() > 1)
            out += ',';
        out += "{\"code\":";
        appendJsonText(out, f.code);
        out += ",\"severity\":";
        appendJsonText(out, severityName(f.severity));
        out += ",\"message\":";
        appendJsonText(out, f.message);
        out += ",\"offset\":" + std::to_string(f.offset);
        out += ",\"line\":" + std::to_string(f.line);
        out += ",\"column\":" + std::to_string(f.column);
        out += ",\"hint\":";
        appendJsonText(out, f.hint);
        out += '}';
    }
    out += ']';
    return out;
}

namespace {

// How the JSON library writes an ASCII character that needs escaping.
void appendEscapedAscii(std::string& out, char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += kHex[static_cast<unsigned char>(c) & 0xF];
    }
}

} // namespace

namespace {

// What each byte is to appendJsonText: copied as it is, escaped, or not ASCII.
enum class JsonByte : unsigned char { Plain, Escaped, NotAscii };

// Worked out at compile time, so the loop in appendJsonText needs one lookup a byte. 0x7F counts
// as plain, because the library does not escape it either when it leaves non-ASCII text as it is.
constexpr std::array<JsonByte, 256> kJsonBytes = [] {
    std::array<JsonByte, 256> kinds{};
    for (std::size_t c = 0; c < kinds.size(); ++c)
        kinds[c] = c >= 0x80                           ? JsonByte::NotAscii
                   : c < 0x20 || c == '"' || c == '\\' ? JsonByte::Escaped
                                                       : JsonByte::Plain;
    return kinds;
}();

} // namespace

void appendJsonText(std::string& out, std::string_view text)
{
    // Remembered from before the opening quote, so that the attempt can be taken back whole
    // without touching what the caller had in `out`.
    const std::size_t start = out.size();
    out += '"';
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const JsonByte kind = kJsonBytes[static_cast<unsigned char>(text[i])];
        // Plain bytes are not copied one by one: plainFrom marks where the pending run starts, and
        // the run is appended when an escape or the end is reached.
        if (kind == JsonByte::Plain)
            continue;
        if (kind == JsonByte::NotAscii) {
            // One byte outside ASCII hands the whole text to the library, which checks the UTF-8
            // and writes its own quotes. What was appended so far, the opening quote included,
            // must go first or it would appear twice.
            out.resize(start);
            out += ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
            return;
        }
        // For the text a"b the quote is met at 1: "a" is appended, then the escaped quote, and the
        // next run starts at 2. Two escapes side by side append an empty run.
        out.append(text.substr(plainFrom, i - plainFrom));
        appendEscapedAscii(out, text[i]);
        plainFrom = i + 1;
    }
    // After an escape in last place plainFrom equals the size, for which substr gives an empty
    // view and does not throw.
    out.append(text.substr(plainFrom));
    out += '"';
}

std::string auditJson(const std::vector<AuditedPage>& pages, const std::vector<GroupFinding>* across)
{
    ordered_json list = ordered_json::array();
    for (const AuditedPage& page : pages) {
        const AuditResult& r = page.result;
        ordered_json findings = ordered_json::array();
        for (const Finding& f : r.findings)
            findings.push_back(findingJson(f));
        // JSON needs UTF-8, and a file name may hold other bytes, so it is converted before it
        // goes in.
        list.push_back({{"file", text::fileNameToUtf8(page.file)},
                        {"counts",
                         {{"error", r.count(Severity::Error)},
                          {"warning", r.count(Severity::Warning)},
                          {"notice", r.count(Severity::Notice)}}},
                        {"summary",
                         {{"words", r.summary.words},
                          {"internalLinks", r.summary.internalLinks},
                          {"externalLinks", r.summary.externalLinks},
                          {"nofollowLinks", r.summary.nofollowLinks},
                          {"focusDensityPercent", r.summary.focusDensityPercent}}},
                        {"findings", std::move(findings)}});
    }
    ordered_json document = {{"schema", auditJsonSchema}, {"pages", std::move(list)}};
    // A null pointer leaves the member out, while an empty list writes "siteFindings" as [], so a
    // reader can tell that the pages were compared and nothing was found.
    if (across)
        document["siteFindings"] = groupsJson(*across);
    return dump(document);
}

std::string auditSarif(const std::vector<AuditedPage>& pages, std::string_view toolVersion,
                       const std::vector<GroupFinding>& across)
{
    // The page's rules, then those of the site's graph and of its answers over HTTP,
    // whose findings sit on the pages too.
    std::vector<RuleInfo> catalog(ruleCatalog().begin(), ruleCatalog().end());
    // The order of the three catalogs fixes each rule's index. `rules` is filled from `catalog` in
    // the same order, so a position in one is valid in the other.
    catalog.insert(catalog.end(), siteGraphRuleCatalog().begin(), siteGraphRuleCatalog().end());
    catalog.insert(catalog.end(), httpRuleCatalog().begin(), httpRuleCatalog().end());
    ordered_json rules = ordered_json::array();
    for (const RuleInfo& rule : catalog)
        rules.push_back(ruleJson(rule));
    ordered_json results = ordered_json::array();
    for (const AuditedPage& page : pages) {
        for (const Finding& f : page.result.findings) {
            const auto rule =
                std::find_if(catalog.begin(), catalog.end(), [&](const RuleInfo& r) { return r.code == f.code; });
            ordered_json result = {{"ruleId", f.code}};
            // A code in none of the catalogs is still reported by its id, but without an index, as
            // no entry in the rules list matches it.
            if (rule != catalog.end())
                result["ruleIndex"] = rule - catalog.begin();
            result["level"] = sarifLevel(f.severity);
            result["message"] = {{"text", f.message + ". " + f.hint}};
            result["locations"] = ordered_json::array(
                {{{"physicalLocation",
                   {{"artifactLocation", {{"uri", fileUri(page.file)}}},
                    {"region", {{"startLine", f.line}, {"startColumn", f.column}, {"byteOffset", f.offset}}}}}}});
            results.push_back(std::move(result));
        }
    }
    // The codes across pages are no rules of the page audit: each gets a rule of its own.
    std::vector<std::string> groupCodes;
    for (const GroupFinding& f : across) {
        auto known = std::find(groupCodes.begin(), groupCodes.end(), f.code);
        // Findings that share a code share one rule, which is added when the code is first met.
        if (known == groupCodes.end()) {
            // The insertion may move the vector's storage, so the iterator has to be taken anew
            // from its result.
            known = groupCodes.insert(groupCodes.end(), f.code);
            rules.push_back(acrossPagesRule(f.code));
        }
        // Each page as a whole: its element the finding is about, as a logical location.
        ordered_json locations = ordered_json::array();
        // These names pass through fileNameBytes before escaping, while page.file above is escaped
        // as it stands. In the JSON it is the other way round: groupsJson writes them unchanged
        // and auditJson converts page.file.
        for (const std::string& file : f.files)
            locations.push_back(
                {{"physicalLocation", {{"artifactLocation", {{"uri", fileUri(text::fileNameBytes(file))}}}}},
                 {"logicalLocations",
                  ordered_json::array({{{"fullyQualifiedName", acrossPagesElement(f.code)}, {"kind", "element"}}})}});
        // One rule is added for each new code, behind the catalog's, so the index is the catalog's
        // size plus the code's position. With 40 catalog rules, the second distinct code would get
        // 40 + 1 = 41.
        results.push_back({{"ruleId", f.code},
                           {"ruleIndex", catalog.size() + static_cast<std::size_t>(known - groupCodes.begin())},
                           {"level", sarifLevel(f.severity)},
                           {"message", {{"text", f.message}}},
                           {"locations", std::move(locations)}});
    }
    // Put together only now, because the loop above was still adding rules; `rules` is moved from
    // here and must not be used afterwards.
    ordered_json driver = {{"name", "keyloom-cli"},
                           {"version", numericVersion(toolVersion)},
                           {"informationUri", toolInformationUri},
                           {"rules", std::move(rules)}};
    // The column kind tells readers how to count startColumn, so it has to agree with the way
    // Finding's column is counted: in code points, not in bytes or UTF-16 units.
    ordered_json run = {{"tool", {{"driver", std::move(driver)}}},
                        {"columnKind", "unicodeCodePoints"},
                        {"results", std::move(results)}};
    return dump({{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                 {"version", "2.1.0"},
                 {"runs", ordered_json::array({std::move(run)})}});
}

// Shorter than the text report: the file name and the hints are left out, and the caller chooses
// the line end, so the block can follow the style of the report it joins.
std::string auditReportBlock(const AuditResult& result, std::string_view lineEnd)
{
    const std::string end(lineEnd);
    std::string block = "Page Audit: " + countsLine(result) + end;
    for (const Finding& f : result.findings)
        block += std::to_string(f.line) + ":" + std::to_string(f.column) + " " + std::string(severityName(f.severity)) +
                 ": " + f.message + " [" + f.code + "]" + end;
    block += summaryLine(result.summary) + end;
    return block;
}

} // namespace keyloom::audit
