#pragma once

// A page's links as one JSON object, for a shard's JSONL line, and back: the
// page's address, noindex, anchors and links, each link with the file its
// address names as the shard found it, so merge needs no second look at the disk.

#include "graph/PageLinks.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::graph {

class SiteGraph;
struct CrawlerFiles;

// {"root", "base", "file", "address", "noindex", "anchors": [...], "links": [...]}
std::string pageLinksJson(const SiteGraph& graph, const PageLinks& page);

struct ReadPageLinks {
    std::string root;
    std::string base;
    PageLinks page;
    std::map<std::string, std::optional<std::string>> files; // address -> the file it names
};
// The "graph" member of a JSONL line; none when the line has none or it is not well formed.
std::optional<ReadPageLinks> pageLinksFromJsonLine(std::string_view line);

// The site's crawler files as one JSONL line of their own, after a shard's pages:
// {"siteFiles": {"texts": {FILE: TEXT}, "named": {ADDRESS: FILE or null}}, "schema": "keyloom-site-files-1"}
inline constexpr std::string_view kCrawlerFilesLineStart = "{\"siteFiles\":";
std::string crawlerFilesJsonLine(const CrawlerFiles& files);
// None when the line is not such a line or is not well formed.
std::optional<CrawlerFiles> crawlerFilesFromJsonLine(std::string_view line);

} // namespace keyloom::graph
