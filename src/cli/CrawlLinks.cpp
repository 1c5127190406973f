/*
 * Crawls a site once and turns what came back into either the links of each page with their state,
 * or the addresses fit for a sitemap. The crawler hands each fetched page to a listener, which
 * analyses it, keeps its links and returns its references. A link can only be judged when the
 * answers are in, so crawlSite() works out the link states after the run. Both public functions
 * run the whole crawl and take their half of the result.
 */
#include "CrawlRun.h"
#include "CrawlSession.h"

#include "audit/HttpDate.h"
#include "crawl/CrawlScope.h"
#include "crawl/Crawler.h"
#include "crawl/FetchedPageAnalysis.h"
#include "crawl/HttpChecks.h"
#include "crawl/RobotsHeader.h"
#include "shell/Application.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace keyloom::cli {

namespace {

// Keeps each analysed page's links (links URL...); the bodies go as in a crawl.
class LinkKeepingListener : public crawl::CrawlListener {
public:
    // Keeps references to `analyser` and `context`, so both must outlive the listener.
    LinkKeepingListener(crawl::FetchedPageAnalyser& analyser, std::string token, const CliContext& context)
        : m_analyser(analyser), m_token(std::move(token)), m_context(context)
    {
    }

    crawl::PageReferences pageFetched(crawl::FetchedPage& page) override
    {
        // A failed fetch is reported and remembered for the exit status, but the crawl goes on.
        if (!page.error.empty()) {
            m_context.err << "keyloom-cli: crawl: " << page.requested << ": " << page.error << '\n';
            failed = true;
        }
        crawl::PageReferences references;
        // A redirected request is not analysed; its requested address is kept so that linkStatus()
        // can call a link to it a redirect.
        if (!page.redirects.empty()) {
            redirected.insert(page.requested);
        } else {
            crawl::AnalysedPage analysed = m_analyser.analyse(page, page.address, pages.size());
            if (analysed.analysed) {
                references = crawl::referencesOf(analysed.links);
                // The references and the sitemap entry must be taken before the links are moved
                // into `pages` below. A Last-Modified that is absent or cannot be parsed is
                // replaced by the listener's start time.
                if (page.status == 200 && indexable(page, analysed.links))
                    sitemap.push_back({page.address, audit::parseHttpDate(page.lastModified).value_or(m_now)});
                pages.push_back(std::move(analysed.links));
            }
        }
        // clear() alone would keep the buffer; shrink_to_fit() asks for the memory back as well.
        page.body.clear();
        page.body.shrink_to_fit();
        return references;
    }
    void notice(const std::string& text) override { m_context.err << "keyloom-cli: crawl: " << text << '\n'; }
    void progress(const crawl::CrawlProgress& progress) override { m_progress.show(progress); }

    std::vector<graph::PageLinks> pages;
    std::vector<graph::SitemapAddress> sitemap; // the indexable pages, as they came
    std::set<std::string> redirected;
    bool failed = false;

private:
    // Not noindex (in the page or its X-Robots-Tag), naming no other page as canonical.
    bool indexable(const crawl::FetchedPage& page, const graph::PageLinks& links) const
    {
        if (links.noindex || crawl::xRobotsNoindex(page.xRobotsTags, m_token))
            return false;
        // A page without a canonical link counts as indexable; one that has it must name exactly
        // its own address.
        const graph::PageLink* canonical = links.first(graph::LinkKind::Canonical);
        return !canonical || canonical->resolved == page.address;
    }

    crawl::FetchedPageAnalyser& m_analyser;
    std::string m_token;
    const CliContext& m_context;
    // Read once, in seconds since 1970, so that pages without a usable date share the same time.
    std::int64_t m_now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Must stay declared after m_context, which its initialiser reads.
    CrawlProgressLine m_progress{m_context.err};
};

// The first test that fits decides: no answer gives an empty text, a 404 "missing", a 301
// "redirect". A fragment is checked only when the target's links were kept, so a link to a file
// that was not analysed can still be "ok".
std::string linkStatus(const graph::PageLink& link, const crawl::Crawler& crawler,
                       const std::set<std::string>& redirected,
                       const std::map<std::string, const graph::PageLinks*>& pageAt)
{
    const crawl::TargetAnswer* answer = crawler.answerFor(link.resolved);
    if (!answer)
        return ""; // not fetched: robots.txt, a limit, an --exclude
    if (!answer->error.empty() || answer->status == 0 || answer->status >= 400)
        return "missing";
    if (redirected.count(link.resolved) || answer->status >= 300)
        return "redirect";
    const auto page = pageAt.find(link.resolved);
    if (link.hasFragment && !link.fragment.empty() && page != pageAt.end() && !page->second->hasAnchor(link.fragment))
        return "fragment-missing";
    return "ok";
}

} // namespace

namespace {

struct CrawledSite {
    std::vector<CrawledPageLinks> pages;
    std::vector<graph::SitemapAddress> sitemap;
    int status = kDone;
};

CrawledSite crawlSite(const shell::Application& app, const CrawlOptions& options, const CliContext& context)
{
    const crawl::CrawlSettings settings = crawlSettings(options);
    site::ScanSetup setup = app.pageSettings();
    setup.audit = pipeline::AuditRequest{audit::parseRuleSettings(app.flags().auditRules), "", 0, nullptr, {}};
    crawl::FetchedPageAnalyser analyser(setup, setup.flags.pageEncoding, nullptr);
    LinkKeepingListener listener(analyser, crawl::productToken(settings.userAgent), context);
    crawl::Crawler crawler(settings, listener);
    crawl::CrawlOutcome outcome;
    {
        // The block ends the guard's life as soon as the run is over.
        const InterruptStopsCrawl interrupt;
        outcome = crawler.run(InterruptStopsCrawl::stopFlag());
    }
    const crawl::CrawlScope scope(settings.starts, {}, {});
    // Points into listener.pages, which must not grow or lose its elements while the map is in
    // use.
    std::map<std::string, const graph::PageLinks*> pageAt;
    for (const graph::PageLinks& page : listener.pages)
        pageAt[page.address] = &page;
    CrawledSite site;
    for (graph::PageLinks& links : listener.pages) {
        CrawledPageLinks page;
        for (const graph::PageLink& link : links.links) {
            const bool internal = !link.resolved.empty() && scope.onStartHost(link.resolved);
            // One scope and one status are added for each link, in the links' order, so the same
            // index serves all three lists. A link without a resolved address counts as external
            // and gets an empty status.
            page.scopes.push_back(internal ? "internal" : "external");
            page.statuses.push_back(internal ? linkStatus(link, crawler, listener.redirected, pageAt) : "");
        }
        // Copied, not moved: linkStatus() may still look up this page's anchors through pageAt for
        // links on later pages.
        page.links = links;
        site.pages.push_back(std::move(page));
    }
    site.sitemap = std::move(listener.sitemap);
    // Pages come in fetch order; sorting by address makes the result independent of it.
    std::sort(site.sitemap.begin(), site.sitemap.end(),
              [](const graph::SitemapAddress& a, const graph::SitemapAddress& b) { return a.address < b.address; });
    // An interrupted crawl or a shut-out host also counts as a failure, though what was gathered
    // is still returned.
    site.status = listener.failed || outcome.stopped || outcome.hostsShutOut > 0 ? kFileError : kDone;
    return site;
}

} // namespace

int crawlLinks(const shell::Application& app, const CrawlOptions& options, const CliContext& context,
               std::vector<CrawledPageLinks>& pages)
{
    CrawledSite site = crawlSite(app, options, context);
    pages = std::move(site.pages);
    return site.status;
}

int crawlSitemap(const shell::Application& app, const CrawlOptions& options, const CliContext& context,
                 std::vector<graph::SitemapAddress>& addresses)
{
    CrawledSite site = crawlSite(app, options, context);
    addresses = std::move(site.sitemap);
    return site.status;
}

} // namespace keyloom::cli
