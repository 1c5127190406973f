/*
 * Merges the checks across a site's links into page summaries that already hold the audit's counts
 * and codes. countGraphFindings runs the checks, addGraphCounts fills in each page's link numbers,
 * and addGraphFindings raises the severity counts and rebuilds the code list. Link numbers are
 * overwritten but findings are added, so a second pass over the same summaries would count them
 * twice.
 */
#include "site/GraphCounts.h"

#include <algorithm>
#include <string_view>

namespace keyloom::site {

namespace {

std::int64_t& countOf(PageSummary& page, audit::Severity severity)
{
    return severity == audit::Severity::Error     ? page.errors
           : severity == audit::Severity::Warning ? page.warnings
                                                  : page.notices;
}

struct SeverityCode {
    audit::Severity severity;
    std::string_view code;
};

// The audit's codes as the summary holds them, each with its severity. A code
// the rules no longer know stays where it is, beside the one before it.
std::vector<SeverityCode> severityCodes(std::string_view codes, const audit::AuditRules& rules)
{
    std::vector<SeverityCode> found;
    // Starting at Error keeps an unknown code at the head of the list in front.
    audit::Severity last = audit::Severity::Error;
    for (std::size_t at = 0; at < codes.size();) {
        // For "a b", the first end is 1 and the next search finds no space, so min caps it at 3;
        // the position then becomes 4 and the loop ends.
        const std::size_t end = std::min(codes.find(' ', at), codes.size());
        const std::string_view code = codes.substr(at, end - at);
        last = rules.severityOf(code).value_or(last);
        found.push_back({last, code});
        at = end + 1;
    }
    return found;
}

} // namespace

void addGraphFindings(PageSummary& page, const std::vector<audit::Finding>& found, const audit::AuditRules& rules)
{
    if (found.empty())
        return;
    // These entries are views into page.codes and into the findings' own codes, so neither may
    // change until the new list is joined.
    std::vector<SeverityCode> codes = severityCodes(page.codes, rules);
    for (const audit::Finding& finding : found) {
        ++countOf(page, finding.severity);
        codes.push_back({finding.severity, finding.code});
    }
    // Stability keeps the audit's codes ahead of the links' at one severity: "e1 w1" with an added
    // error e2 becomes "e1 e2 w1".
    std::stable_sort(codes.begin(), codes.end(),
                     [](const SeverityCode& a, const SeverityCode& b) { return a.severity > b.severity; });
    std::string joined;
    for (const SeverityCode& code : codes)
        (joined += joined.empty() ? "" : " ") += code.code;
    // Assigned last, since the views above point into the old string.
    page.codes = std::move(joined);
}

void addGraphCounts(const graph::SiteGraph& graph, const graph::GraphFindings& found, const audit::AuditRules& rules,
                    std::vector<PageSummary>& pages)
{
    for (PageSummary& page : pages) {
        const graph::PageGraphCounts counts = graph.countsOf(page.file);
        page.inlinks = counts.inlinks;
        page.outlinks = counts.outlinks;
        page.brokenLinks = counts.brokenLinks;
        page.depth = counts.depth;
        if (const auto own = found.pages.find(page.file); own != found.pages.end())
            addGraphFindings(page, own->second, rules);
    }
}

PageGraphFindings countGraphFindings(graph::SiteGraph& graph, const audit::AuditRules& rules,
                                     const graph::GraphSettings& settings, SiteSummary& summary)
{
    graph::GraphFindings all = graph.check(rules, settings);
    addGraphCounts(graph, all, rules, summary.pages);
    for (graph::SiteFileFinding& finding : all.site)
        summary.findings.push_back(
            {std::move(finding.code), finding.severity, std::move(finding.message), std::move(finding.files)});
    // A member of a local is not moved implicitly on return, so without std::move the whole map
    // would be copied.
    return std::move(all.pages);
}

} // namespace keyloom::site
