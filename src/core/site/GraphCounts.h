#pragma once

#include "graph/SiteGraph.h"
#include "site/PageSummary.h"
#include "site/SiteSummary.h"

#include <map>
#include <string>
#include <vector>

namespace keyloom::site {

// The link checks' findings about a page among its own in its summary: counted
// by severity, and their codes among its codes (most severe first; at one
// severity the audit's codes, then the links'). The audit's codes have the
// severities `rules` give them, as when the page was audited.
void addGraphFindings(PageSummary& page, const std::vector<audit::Finding>& found, const audit::AuditRules& rules);

// Each page's place in the site's graph (links in, out and broken, clicks from
// a start page) into its summary, and the graph's findings about the page
// among the page's own (addGraphFindings).
void addGraphCounts(const graph::SiteGraph& graph, const graph::GraphFindings& found, const audit::AuditRules& rules,
                    std::vector<PageSummary>& pages);

// Each page's findings about its links and itself, by its file.
using PageGraphFindings = std::map<std::string, std::vector<audit::Finding>>;

// Runs the checks across the site's links once every page is in the graph:
// their counts go into the summary's pages, the findings about the site's own
// files (its sitemap) among the summary's findings, and each page's findings
// are given back for whoever shows that page.
PageGraphFindings countGraphFindings(graph::SiteGraph& graph, const audit::AuditRules& rules,
                                     const graph::GraphSettings& settings, SiteSummary& summary);

} // namespace keyloom::site
