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

} // namespace keyloom::graph
