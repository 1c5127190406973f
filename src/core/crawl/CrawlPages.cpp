/*
 * Builds one kept row for each fetched page and joins the pages' links to their targets' answers
 * once the crawl is over. add() moves the analysis into a row, adds the findings HTTP gives and
 * stores the page's links as address numbers; addLinkFindings() later turns those links into
 * findings and drops them, so it belongs after the last add(). Findings from the HTTP and link
 * checks pass through keepFindings(), and a row's findings are sorted and counted again after
 * additions.
 */
#include "crawl/CrawlPages.h"

#include "site/PageScan.h"
#include "text/FileNameText.h"

#include <algorithm>

namespace keyloom::crawl {

site::HttpFacts httpFacts(const FetchedPage& page)
{
    // The third field is the final address after a redirect and stays empty when there was none.
    return {page.requested, page.status, page.redirects.empty() ? std::string() : page.address, page.timeToFirstByteMs,
            page.transferredBytes};
}

CrawlPages::CrawlPages(CrawlRules rules, HttpCheckSettings settings, HttpCheckCalls calls)
    : m_rules(std::move(rules)), m_settings(std::move(settings)), m_calls(std::move(calls))
{
}

std::uint32_t CrawlPages::addressNumber(const std::string& address)
{
    // The map's size-based number is taken only when the address is new, so it equals the index
    // push_back then fills: with two addresses held, a third gets 2, while a known one gets its
    // old number back.
    const auto [at, added] = m_addressNumbers.emplace(address, static_cast<std::uint32_t>(m_addresses.size()));
    if (added)
        m_addresses.push_back(address);
    return at->second;
}

void CrawlPages::keepFindings(std::vector<audit::Finding>& into, std::vector<audit::Finding> found) const
{
    for (audit::Finding& finding : found)
        if (const std::optional<audit::Severity> severity = m_rules.severityOf(finding)) {
            finding.severity = *severity;
            into.push_back(std::move(finding));
        }
}

CrawledPage& CrawlPages::add(const FetchedPage& page, AnalysedPage analysed, std::string name)
{
    CrawledPage kept;
    kept.name = std::move(name);
    kept.address = page.address.empty() ? page.requested : page.address;
    kept.analysed = analysed.analysed;
    std::optional<std::string> canonical;
    if (analysed.analysed) {
        kept.summary = std::move(analysed.result.summary);
        kept.audit = std::move(analysed.result.audit);
        kept.output = std::move(analysed.result.output);
        if (const graph::PageLink* link = analysed.links.first(graph::LinkKind::Canonical))
            canonical = link->resolved.empty() ? link->address : link->resolved;
    } else {
        kept.summary.file = text::fileNameToUtf8(kept.name);
    }
    // The row is not in m_pages yet, so the size is the index it will get; pageNumber below relies
    // on the same.
    kept.summary.sequence = m_pages.size();
    kept.summary.http = httpFacts(page);
    keepFindings(kept.audit.findings, m_calls.response(page, canonical, m_settings));
    if (analysed.analysed)
        keepFindings(kept.audit.findings, m_calls.mixedContent(kept.address, analysed.links.links));
    // In page order, as the audit's own, whether or not link findings come later: the HTTP findings (offset 0) first.
    audit::sortFindings(kept.audit.findings);
    if (analysed.analysed) {
        const auto pageNumber = static_cast<std::uint32_t>(m_pages.size());
        for (const graph::PageLink& link : analysed.links.links)
            if (!link.resolved.empty() && link.resolved != kept.address)
                m_links.push_back({pageNumber, addressNumber(link.address), addressNumber(link.resolved), link.offset,
                                   link.line, link.column, link.kind});
    }
    site::countFindings(kept.summary, kept.audit);
    m_pages.push_back(std::move(kept));
    // The reference points into a vector, so the next add() may move the rows and end its
    // validity.
    return m_pages.back();
}

void CrawlPages::addFindings(CrawledPage& page, std::vector<audit::Finding> findings)
{
    keepFindings(page.audit.findings, std::move(findings));
    audit::sortFindings(page.audit.findings);
    site::countFindings(page.summary, page.audit);
}

void CrawlPages::addLinkFindings(const std::function<const TargetAnswer*(const std::string&)>& answerFor)
{
    std::vector<bool> changed(m_pages.size(), false);
    for (const KeptLink& kept : m_links) {
        const TargetAnswer* answer = answerFor(m_addresses[kept.target]);
        // No answer means the target was not fetched, which proves nothing about the link. A 200
        // or a 399 without an error is fine; a 404, or a status of 0, goes on to the check.
        if (!answer || (answer->error.empty() && answer->status > 0 && answer->status < 400))
            continue;
        graph::PageLink link;
        link.address = m_addresses[kept.written];
        link.resolved = m_addresses[kept.target];
        link.offset = kept.offset;
        link.line = kept.line;
        link.column = kept.column;
        link.kind = kept.kind;
        std::optional<audit::Finding> finding = m_calls.brokenTarget(link, *answer);
        if (!finding)
            continue;
        std::vector<audit::Finding> one;
        one.push_back(std::move(*finding));
        keepFindings(m_pages[kept.page].audit.findings, std::move(one));
        changed[kept.page] = true;
    }
    // Sorting and counting wait until all links are through, so a page with many broken links is
    // sorted once.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (changed[i]) {
            std::vector<audit::Finding>& findings = m_pages[i].audit.findings;
            audit::sortFindings(findings);
            site::countFindings(m_pages[i].summary, m_pages[i].audit);
        }
    m_links.clear();
    m_links.shrink_to_fit();
}

} // namespace keyloom::crawl
