#include "site/GraphCounts.h"

namespace keyloom::site {

namespace {

std::int64_t& countOf(PageSummary& page, audit::Severity severity)
{
    return severity == audit::Severity::Error     ? page.errors
           : severity == audit::Severity::Warning ? page.warnings
                                                  : page.notices;
}

} // namespace

void addGraphCounts(const graph::SiteGraph& graph, const graph::GraphFindings& found, std::vector<PageSummary>& pages)
{
    for (PageSummary& page : pages) {
        const graph::PageGraphCounts counts = graph.countsOf(page.file);
        page.inlinks = counts.inlinks;
        page.outlinks = counts.outlinks;
        page.brokenLinks = counts.brokenLinks;
        page.depth = counts.depth;
        if (const auto own = found.pages.find(page.file); own != found.pages.end())
            for (const audit::Finding& finding : own->second)
                ++countOf(page, finding.severity);
    }
}

PageGraphFindings countGraphFindings(graph::SiteGraph& graph, const audit::AuditRules& rules,
                                     const graph::GraphSettings& settings, SiteSummary& summary)
{
    graph::GraphFindings all = graph.check(rules, settings);
    addGraphCounts(graph, all, summary.pages);
    for (graph::SiteFileFinding& finding : all.site)
        summary.findings.push_back(
            {std::move(finding.code), finding.severity, std::move(finding.message), std::move(finding.files)});
    return std::move(all.pages);
}

} // namespace keyloom::site
