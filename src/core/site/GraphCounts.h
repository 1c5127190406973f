#pragma once

#include "graph/SiteGraph.h"
#include "site/PageSummary.h"

#include <vector>

namespace keyloom::site {

// Each page's place in the site's graph (links in, out and broken, clicks from
// a start page) into its summary, and the graph's findings about the page
// counted among the page's own by severity.
void addGraphCounts(const graph::SiteGraph& graph, const graph::GraphFindings& found, std::vector<PageSummary>& pages);

} // namespace keyloom::site
