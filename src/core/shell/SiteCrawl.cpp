#include "shell/SiteCrawl.h"

#include "crawl/CrawlRules.h"
#include "crawl/HttpChecks.h"
#include "text/CharsetDeclaration.h"
#include "text/Encoding.h"

#include <algorithm>

namespace keyloom::shell {

namespace {

crawl::FolderMap filesOf(const CrawlRequest& request)
{
    std::string problem;
    return crawl::FolderMap(folderMappingsOf(request, problem).value_or(std::vector<crawl::FolderMapping>{}));
}

crawl::HttpCheckSettings checkSettings(const crawl::CrawlSettings& settings)
{
    crawl::HttpCheckSettings checks;
    checks.userAgent = crawl::productToken(settings.userAgent);
    return checks;
}

bool isBrokenLinkCode(const std::string& code) { return code == "link-broken" || code == "asset-missing"; }

// The pages in crawl order; the checks across pages compare the analysed ones
// only (an error page's missing title is no duplicate).
site::SiteSummary crawlSummary(const std::vector<crawl::CrawledPage>& pages)
{
    std::vector<site::PageSummary> analysed;
    std::vector<site::PageSummary> others;
    for (const crawl::CrawledPage& page : pages) {
        site::PageSummary summary = page.summary;
        summary.brokenLinks = std::count_if(page.audit.findings.begin(), page.audit.findings.end(),
                                            [](const audit::Finding& f) { return isBrokenLinkCode(f.code); });
        (page.analysed ? analysed : others).push_back(std::move(summary));
    }
    site::SiteSummary summary = site::summariseSite(std::move(analysed));
    summary.pages.insert(summary.pages.end(), others.begin(), others.end());
    std::stable_sort(summary.pages.begin(), summary.pages.end(),
                     [](const site::PageSummary& a, const site::PageSummary& b) { return a.sequence < b.sequence; });
    return summary;
}

} // namespace

SiteCrawl::SiteCrawl(const CrawlRequest& request, site::ScanSetup setup, Calls calls)
    : m_calls(std::move(calls)), m_settings(crawlSettingsOf(request)), m_files(filesOf(request)),
      m_analyser(setup, setup.flags.pageEncoding, site::PageRenderer()),
      m_pages(crawl::CrawlRules(setup.audit ? setup.audit->rules : audit::AuditRules()), checkSettings(m_settings))
{
}

SiteCrawl::~SiteCrawl() = default;

CrawlResults SiteCrawl::run(const std::atomic<bool>& stop)
{
    crawl::Crawler crawler(m_settings, *this);
    CrawlResults results;
    results.outcome = crawler.run(stop);
    m_pages.addLinkFindings([&](const std::string& address) { return crawler.answerFor(address); });
    results.summary = crawlSummary(m_pages.pages());
    for (const crawl::CrawledPage& page : m_pages.pages())
        for (const audit::Finding& finding : page.audit.findings)
            if (crawl::CrawlRules::isHttpCode(finding.code) || isBrokenLinkCode(finding.code))
                m_httpFindings[page.name].push_back(finding);
    return results;
}

// As the command line does: a page reached through redirects is analysed when
// its own address is fetched, so the redirect is named by the address asked for;
// a 2xx answer that is no page (an image) is only a link's target.
crawl::PageReferences SiteCrawl::pageFetched(crawl::FetchedPage& page)
{
    const std::string address = page.address.empty() ? page.requested : page.address;
    const bool redirected = !page.redirects.empty();
    const std::optional<std::string> file = redirected ? std::nullopt : m_files.fileFor(address);
    const std::string name = redirected ? page.requested : file.value_or(address);
    crawl::AnalysedPage analysed = redirected ? crawl::AnalysedPage() : m_analyser.analyse(page, name, m_sequence);
    if (!page.error.empty())
        notice(page.requested + ": " + page.error);
    if (!analysed.notice.empty())
        notice(address + ": " + analysed.notice);
    crawl::PageReferences references;
    if (analysed.analysed || redirected || page.status < 200 || page.status >= 300 || !page.error.empty()) {
        if (analysed.analysed)
            references = crawl::referencesOf(analysed.links);
        const bool keep = analysed.analysed && !file;
        const crawl::CrawledPage& kept = m_pages.add(page, std::move(analysed), name);
        ++m_sequence;
        if (keep)
            keepBody(page, kept.address);
        if (m_calls.page)
            m_calls.page(CrawlRow{kept.name, kept.address, file.has_value(), page.error,
                                  redirected ? page.redirects.front().status : 0, kept.summary});
    }
    page.body.clear();
    page.body.shrink_to_fit();
    return references;
}

// The charset is the one the analysis read the page in, so that the view shows the same page.
void SiteCrawl::keepBody(crawl::FetchedPage& page, const std::string& address)
{
    std::string charset;
    if (const std::optional<text::CharsetSpan> span = text::charsetInContentType(page.contentType)) {
        charset = page.contentType.substr(span->begin, span->end - span->begin);
        if (!text::Encoding::byName(charset))
            charset.clear();
    }
    const std::lock_guard<std::mutex> lock(m_bodiesLock);
    if (m_bodyBytes + page.body.size() > kKeptBodyBytes || m_bodies.contains(address))
        return;
    m_bodyBytes += page.body.size();
    m_bodies.emplace(address, KeptPage{std::move(page.body), std::move(charset)});
}

void SiteCrawl::notice(const std::string& text)
{
    if (m_calls.notice)
        m_calls.notice(text);
}

void SiteCrawl::progress(const crawl::CrawlProgress& progress)
{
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
    return FetchedPageView{address, found->second.body, {}, found->second.charset};
}

std::vector<audit::Finding> SiteCrawl::httpFindingsOf(const std::string& name) const
{
    const auto found = m_httpFindings.find(name);
    return found == m_httpFindings.end() ? std::vector<audit::Finding>() : found->second;
}

} // namespace keyloom::shell
