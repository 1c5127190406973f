#pragma once

// A page's links as a window lists them: those that are broken, those other
// pages make to it, and all it makes, each with where it is written, from a
// graph whose checks have run.

#include "graph/SiteGraph.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace keyloom::site {

struct ListedLink {
    std::string page;    // the file of the page holding the link
    std::string address; // as written
    graph::LinkKind kind = graph::LinkKind::Anchor;
    graph::LinkStatus status = graph::LinkStatus::Ok;
    std::uint32_t offset = 0; // of the address in the holding page's own bytes
    std::uint32_t line = 1;
    std::uint32_t column = 1;
};

// Built once from a checked graph, which must outlive it and stay unchanged.
class PageLinkLists {
public:
    explicit PageLinkLists(const graph::SiteGraph& graph);

    // The page's links to files that are not there or to anchors that are not, in page order.
    std::vector<ListedLink> broken(const std::string& file) const;
    // The links other pages make to the page, in the order of those pages' files.
    std::vector<ListedLink> inbound(const std::string& file) const;
    // Every link the page makes, in page order.
    std::vector<ListedLink> outbound(const std::string& file) const;

private:
    struct Inbound {
        const graph::PageLinks* from;
        const graph::PageLink* link;
    };
    ListedLink listed(const graph::PageLinks& page, const graph::PageLink& link) const;

    const graph::SiteGraph& m_graph;
    std::map<std::string, std::vector<Inbound>> m_inbound; // by the target's path in the site
};

bool isBrokenLink(graph::LinkStatus status);

} // namespace keyloom::site
