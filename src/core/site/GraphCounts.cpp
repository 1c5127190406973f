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

} // namespace keyloom::site
