/*
 * Lists a page's links from a checked site graph. The constructor walks every page once and turns
 * its links around into an index by target, which inbound reads; broken and outbound read the
 * page's own links directly. The index holds pointers into the graph, and link statuses are asked
 * of the graph at each call.
 */
#include "site/PageLinkLists.h"

namespace keyloom::site {

bool isBrokenLink(graph::LinkStatus status)
{
    return status == graph::LinkStatus::Missing || status == graph::LinkStatus::FragmentMissing;
}

PageLinkLists::PageLinkLists(const graph::SiteGraph& graph) : m_graph(graph)
{
    for (const graph::PageLinks* page : graph.pages()) {
        const std::string own = graph.addresses().relativePath(page->file);
        for (const graph::PageLink& link : page->links) {
            // Links that resolve to nothing or lead off the site have no page here to be listed
            // under.
            if (link.resolved.empty() || !graph.addresses().isInternal(link.resolved))
                continue;
            const std::optional<std::string>& target = graph.fileNamedBy(link.resolved);
            // A page's links to itself are left out, but two links from one page to the same
            // target give two entries.
            if (target && *target != own)
                m_inbound[*target].push_back({page, &link});
        }
    }
}

ListedLink PageLinkLists::listed(const graph::PageLinks& page, const graph::PageLink& link) const
{
    return {page.file, link.address, link.kind, m_graph.statusOf(link), link.offset, link.line, link.column};
}

std::vector<ListedLink> PageLinkLists::broken(const std::string& file) const
{
    std::vector<ListedLink> result;
    // A file the graph has no page for gives an empty list.
    if (const graph::PageLinks* page = m_graph.pageFor(file))
        for (const graph::PageLink& link : page->links)
            if (isBrokenLink(m_graph.statusOf(link)))
                result.push_back(listed(*page, link));
    return result;
}

std::vector<ListedLink> PageLinkLists::inbound(const std::string& file) const
{
    std::vector<ListedLink> result;
    // The lookup uses the path relative to the site, the form in which the constructor compares
    // targets with pages.
    const auto found = m_inbound.find(m_graph.addresses().relativePath(file));
    if (found != m_inbound.end())
        for (const Inbound& in : found->second)
            result.push_back(listed(*in.from, *in.link));
    return result;
}

std::vector<ListedLink> PageLinkLists::outbound(const std::string& file) const
{
    std::vector<ListedLink> result;
    if (const graph::PageLinks* page = m_graph.pageFor(file))
        for (const graph::PageLink& link : page->links)
            result.push_back(listed(*page, link));
    return result;
}

} // namespace keyloom::site
