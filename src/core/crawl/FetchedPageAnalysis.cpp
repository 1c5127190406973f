/*
 * Runs a fetched page through the page scan and gathers its links from the same parse. The
 * constructor puts a visitor into the audit settings. analyse points m_links at its own result,
 * the visitor fills that during the scan, and the pointer is cleared afterwards. Address, encoding
 * and link pointer are shared members, so an analyser handles one page at a time.
 */
#include "crawl/FetchedPageAnalysis.h"

#include "text/CharsetDeclaration.h"
#include "text/Encoding.h"

namespace keyloom::crawl {

PageReferences referencesOf(const graph::PageLinks& links)
{
    PageReferences references;
    for (const graph::PageLink& link : links.links) {
        if (link.resolved.empty())
            continue;
        if (link.kind == graph::LinkKind::Asset)
            references.assets.push_back(link.resolved);
        else
            references.pages.push_back(link.resolved);
    }
    return references;
}

FetchedPageAnalyser::FetchedPageAnalyser(site::ScanSetup setup, std::string chosenEncoding, site::PageRenderer render)
    : m_setup(std::move(setup)), m_chosenEncoding(std::move(chosenEncoding)), m_render(std::move(render))
{
    // visitTree is a member of the audit settings, so they must exist before the visitor goes in.
    if (!m_setup.audit)
        m_setup.audit.emplace();
    // A visitor the caller had set still runs, after the links are collected. The new one captures
    // `this`, so the analyser must stay where it was built.
    audit::TreeVisitor earlier = std::move(m_setup.audit->visitTree);
    m_setup.audit->visitTree = [this, earlier](const audit::PageTree& tree, const audit::AuditInput& input) {
        if (m_links)
            *m_links = graph::collectPageLinks(tree, input, m_address);
        if (earlier)
            earlier(tree, input);
    };
}

std::string FetchedPageAnalyser::readingEncoding(const FetchedPage& page, std::string& notice) const
{
    if (!m_chosenEncoding.empty())
        return m_chosenEncoding;
    std::string named = text::charsetOfContentType(page.contentType);
    if (named.empty() || text::Encoding::byName(named))
        return named;
    notice = "the character set \"" + named + "\" the server names is unknown; the page is read by its own declaration";
    return {};
}

AnalysedPage FetchedPageAnalyser::analyse(const FetchedPage& page, const std::string& name, std::uint64_t sequence)
{
    AnalysedPage analysed;
    if (!isHtmlPage(page))
        return analysed;
    analysed.encoding = readingEncoding(page, analysed.notice);
    m_setup.flags.pageEncoding = analysed.encoding;
    m_address = page.address;
    m_links = &analysed.links;
    analysed.result =
        site::scanPageBytes({name, page.address}, base::LoadedBytes(page.body), sequence, m_setup, m_render);
    m_links = nullptr;
    analysed.links.indexKinds();
    analysed.analysed = true;
    return analysed;
}

} // namespace keyloom::crawl
