/*
 * Turns each fetched response into a kept page, together with the notices, references, encoding
 * and file name found on the way, and later sums the kept pages up for the site. Pages are
 * numbered by a counter that lives across calls to take, so the order of those calls is the order
 * of the numbers.
 */
#include "crawl/CrawlIntake.h"

#include <algorithm>

namespace keyloom::crawl {

CrawlIntake::CrawlIntake(FetchedPageAnalyser& analyser, CrawlPages& pages, const FolderMap& files)
    : m_analyser(analyser), m_pages(pages), m_files(files)
{
}

// A page reached through redirects is analysed when its own address is
// fetched, so the redirect is named by the address asked for.
TakenPage CrawlIntake::take(const FetchedPage& page)
{
    TakenPage taken;
    if (!page.error.empty())
        taken.notices.push_back(page.requested + ": " + page.error);
    const std::string address = page.address.empty() ? page.requested : page.address;
    const bool redirected = !page.redirects.empty();
    taken.file = redirected ? std::nullopt : m_files.fileFor(address);
    const std::string name = redirected ? page.requested : taken.file.value_or(address);
    // The analyser gets the number this page will have if it is kept; the counter moves on only
    // after the page is added, so a dropped response leaves no gap.
    AnalysedPage analysed = redirected ? AnalysedPage() : m_analyser.analyse(page, name, m_sequence);
    if (!analysed.notice.empty())
        taken.notices.push_back(address + ": " + analysed.notice);
    // A successful response that was not analysed is dropped, though its notices still go back to
    // the caller. Redirects, failed fetches and statuses outside 2xx go on to be kept without an
    // analysis.
    if (!analysed.analysed && !redirected && page.status >= 200 && page.status < 300 && page.error.empty())
        return taken;
    if (analysed.analysed) {
        taken.references = referencesOf(analysed.links);
        taken.encoding = analysed.encoding;
    }
    // A Link header's canonical and alternates are the page's own as much as its LINK elements.
    for (const LinkHeaderEntry& entry : parseLinkHeaders(page.linkHeaders, address))
        if (entry.rel.find("canonical") != std::string::npos || entry.rel.find("alternate") != std::string::npos)
            taken.references.pages.push_back(entry.target);
    // The analysis is moved away here, so its links and encoding had to be read before. The
    // pointer refers to the entry held by the pages, not to a copy.
    taken.kept = &m_pages.add(page, std::move(analysed), name);
    ++m_sequence;
    return taken;
}

bool isBrokenLinkCode(const std::string& code) { return code == "link-broken" || code == "asset-missing"; }

site::SiteSummary crawlSummary(const std::vector<CrawledPage>& pages, bool countBrokenLinks)
{
    std::vector<site::PageSummary> analysed;
    std::vector<site::PageSummary> others;
    for (const CrawledPage& page : pages) {
        site::PageSummary summary = page.summary;
        // The recount goes into a copy of the summary; the page itself stays unchanged.
        if (countBrokenLinks)
            summary.brokenLinks = std::count_if(page.audit.findings.begin(), page.audit.findings.end(),
                                                [](const audit::Finding& f) { return isBrokenLinkCode(f.code); });
        (page.analysed ? analysed : others).push_back(std::move(summary));
    }
    // Only analysed pages enter the site's totals. The others are appended afterwards and the list
    // is sorted back by number: analysed 0 and 2 with other 1 come out as 0, 1, 2.
    site::SiteSummary summary = site::summariseSite(std::move(analysed));
    summary.pages.insert(summary.pages.end(), others.begin(), others.end());
    std::stable_sort(summary.pages.begin(), summary.pages.end(),
                     [](const site::PageSummary& a, const site::PageSummary& b) { return a.sequence < b.sequence; });
    return summary;
}

} // namespace keyloom::crawl
