#pragma once

// The site's graph in a run over many pages: which folder is the site's root,
// the options that steer the checks across its links, and the findings they
// add to the pages holding the links.

#include "audit/AuditFormats.h"
#include "audit/AuditRules.h"
#include "graph/SiteGraph.h"
#include "site/PageSummary.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace keyloom::cli {

struct GraphOptions {
    std::optional<std::string> baseUrl;
    std::vector<std::string> starts;
    std::size_t maxDepth = 4;
};

void addGraphOptions(CLI::App& command, GraphOptions& into);

// The graph of a run whose first folder is the site's root; none when no path is a folder.
std::unique_ptr<graph::SiteGraph> siteGraphFor(const std::vector<std::string>& paths, const GraphOptions& options);

// The findings of the checks across the links about the site's own files (its sitemap),
// taken out of what the checks found.
std::vector<audit::GroupFinding> takeSiteFileFindings(graph::GraphFindings& found);

// The findings the checks across the links made about a page (the file as the run names it); empty when none.
const std::vector<audit::Finding>& pageGraphFindings(const graph::GraphFindings& found, const std::string& file);

// Adds a page's findings of the checks across the links to its audit (in page order) and gives
// them, for its summary (site::addGraphFindings). Safe on the pages' threads: it reads `found`
// and writes only the page's own audit.
const std::vector<audit::Finding>& addPageGraphFindings(const graph::GraphFindings& found, audit::AuditedPage& page);

// A JSONL page line of check with its findings and summary made again.
std::string withFindings(const std::string& line, const audit::AuditResult& audit, const site::PageSummary& summary);

// merge: a shard's page links into the graph (made with the first line's root and base address).
void takeShardLinks(const std::string& line, std::unique_ptr<graph::SiteGraph>& graph);
// merge: the site's crawler files a shard's line carries (the first shard's are kept).
void takeShardCrawlerFiles(const std::string& line, std::optional<graph::CrawlerFiles>& files);
// The line after a shard's pages that carries the site's crawler files, read for it;
// "" when the site has none.
std::string crawlerFilesLine(graph::SiteGraph& graph);

} // namespace keyloom::cli
