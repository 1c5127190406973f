/*
 * Runs a site crawl and turns each response into an analysed page, a row for the window and, where
 * no file makes the page, a kept body. run drives a crawler that calls back into pageFetched,
 * notice and progress; when it ends, link findings are added, the summary is made and HTTP
 * findings are indexed by page name. The kept bodies have a mutex, so fetchedPage may be called
 * during the crawl; the HTTP findings have none and are to be read after run.
 */
#include "shell/SiteCrawl.h"

#include "crawl/CrawlRules.h"
#include "crawl/HttpChecks.h"

#include <algorithm>

namespace keyloom::shell {

namespace {

crawl::FolderMap filesOf(const CrawlRequest& request)
{
    // The problem text is dropped: mappings that give no value become an empty map.
    std::string problem;
    return crawl::FolderMap(folderMappingsOf(request, problem).value_or(std::vector<crawl::FolderMapping>{}));
}

audit::AuditRules auditRulesOf(const site::ScanSetup& setup)
{
    return setup.audit ? setup.audit->rules : audit::AuditRules();
}

} // namespace

// Members are initialised in the order the class declares them, so m_intake must stay declared
// after the analyser, pages and files it is built from.
SiteCrawl::SiteCrawl(const CrawlRequest& request, site::ScanSetup setup, Calls calls)
    : m_calls(std::move(calls)), m_settings(crawlSettingsOf(request)), m_files(filesOf(request)),
      m_analyser(setup, setup.flags.pageEncoding, site::PageRenderer()),
      m_pages(crawl::CrawlRules(auditRulesOf(setup)), crawl::httpCheckSettings(auditRulesOf(setup).thresholds())),
      m_intake(m_analyser, m_pages, m_files)
{
}

SiteCrawl::~SiteCrawl() = default;

CrawlResults SiteCrawl::run(const std::atomic<bool>& stop)
{
    crawl::Crawler crawler(m_settings, *this);
    CrawlResults results;
    results.outcome = crawler.run(stop);
    // Needs the finished crawler's answers, and comes before the summary so that the link findings
    // are counted in it.
    m_pages.addLinkFindings([&](const std::string& address) { return crawler.answerFor(address); });
    results.summary = crawl::crawlSummary(m_pages.pages(), true);
    for (const crawl::CrawledPage& page : m_pages.pages())
        for (const audit::Finding& finding : page.audit.findings)
            if (crawl::CrawlRules::isHttpCode(finding.code) || crawl::isBrokenLinkCode(finding.code))
                m_httpFindings[page.name].push_back(finding);
    return results;
}

// A 2xx answer that is no page (an image) is only a link's target.
crawl::PageReferences SiteCrawl::pageFetched(crawl::FetchedPage& page)
{
    crawl::TakenPage taken = m_intake.take(page);
    for (const std::string& text : taken.notices)
        notice(text);
    if (taken.kept) {
        // The body is moved out here, before it is cleared below; pages with a mapped file or no
        // analysis keep none.
        if (taken.kept->analysed && !taken.file)
            keepBody(page, taken.kept->address, std::move(taken.encoding));
        if (m_calls.page)
            m_calls.page(CrawlRow{taken.kept->name, taken.kept->address, taken.file.has_value(), page.error,
                                  page.redirects.empty() ? 0 : page.redirects.front().status, taken.kept->summary});
    }
    // clear alone would keep the capacity, so the shrink asks for the memory back as well.
    page.body.clear();
    page.body.shrink_to_fit();
    return std::move(taken.references);
}

// The encoding is the one the analysis read the page in, so that the view shows the same page.
void SiteCrawl::keepBody(crawl::FetchedPage& page, const std::string& address, std::string encoding)
{
    const std::lock_guard<std::mutex> lock(m_bodiesLock);
    // The bound is inclusive: with 250 MiB held, a 10 MiB body is turned away but a later one of 6
    // MiB still fits. The first body kept for an address stays.
    if (m_bodyBytes + page.body.size() > kKeptBodyBytes || m_bodies.contains(address))
        return;
    m_bodyBytes += page.body.size();
    m_bodies.emplace(address, KeptPage{std::move(page.body), std::move(encoding)});
}

void SiteCrawl::notice(const std::string& text)
{
    if (m_calls.notice)
        m_calls.notice(text);
}

void SiteCrawl::progress(const crawl::CrawlProgress& progress)
{
    // Repeated reports with the same page count are dropped. The last count starts at the largest
    // size_t, so a first report of 0 pages gets through.
    if (progress.pagesDone == m_lastPagesDone || !m_calls.progress)
        return;
    m_lastPagesDone = progress.pagesDone;
    m_calls.progress(progress);
}

std::optional<FetchedPageView> SiteCrawl::fetchedPage(const std::string& address) const
{
    const std::lock_guard<std::mutex> lock(m_bodiesLock);
    const auto found = m_bodies.find(address);
    if (found == m_bodies.end())
        return std::nullopt;
    // The body is copied while the lock is held, so the view doesn't depend on the map. Its
    // findings are left empty here.
    return FetchedPageView{address, found->second.body, {}, found->second.encoding};
}

std::vector<audit::Finding> SiteCrawl::httpFindingsOf(const std::string& name) const
{
    const auto found = m_httpFindings.find(name);
    return found == m_httpFindings.end() ? std::vector<audit::Finding>() : found->second;
}

} // namespace keyloom::shell
