#pragma once
// Fetches a site over HTTP with libcurl's multi interface: the start
// addresses first, then what each page links to within the start addresses'
// hosts, a few requests at a time on each host, robots.txt obeyed, every
// redirect followed here so that each hop is recorded.

#include "crawl/CrawlScope.h"
#include "crawl/CrawlSettings.h"
#include "crawl/CrawlState.h"
#include "crawl/FetchedPage.h"
#include "crawl/HttpChecks.h"

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace keyloom::crawl {

// What a fetched page links to: pages to fetch in turn, assets whose status is asked.
struct PageReferences {
    std::vector<std::string> pages;
    std::vector<std::string> assets;
};

struct CrawlProgress {
    std::size_t pagesDone = 0;
    std::size_t queued = 0; // pages and assets waiting or under way
};

// Is told of each page as it arrives (on the crawl's thread) and says what it links to.
class CrawlListener {
public:
    virtual ~CrawlListener() = default;
    // A page (not an asset) whose last response came, or that failed; its body may be taken.
    virtual PageReferences pageFetched(FetchedPage& page) = 0;
    // Something the user should know (robots.txt that shuts the crawl out, a cut Crawl-delay).
    virtual void notice(const std::string& text) = 0;
    virtual void progress(const CrawlProgress&) {}
};

struct CrawlOutcome {
    std::size_t pages = 0;           // pages fetched in this run
    std::size_t blockedByRobots = 0; // addresses robots.txt kept the crawl from
    std::size_t hostsShutOut = 0;    // hosts whose robots.txt could not be read (nothing fetched there)
    bool stopped = false;            // the stop flag ended it
    bool pageLimitReached = false;   // links were left because of --max-pages
};

struct HttpResponse;

class Crawler {
public:
    Crawler(CrawlSettings settings, CrawlListener& listener);
    ~Crawler();
    Crawler(const Crawler&) = delete;
    Crawler& operator=(const Crawler&) = delete;

    // Goes on from a state an earlier run left (before run).
    void resume(const CrawlState& state);
    // Crawls until nothing is left or `stop` is set (checked several times a second).
    CrawlOutcome run(const std::atomic<bool>& stop);
    // What an address answered in this run (a page's address as requested and
    // where its redirects ended, an asset's); none when it was not fetched.
    const TargetAnswer* answerFor(const std::string& address) const;
    // The state to go on from: what is still to fetch, what was fetched.
    CrawlState state() const;

private:
    struct Host;
    struct Active;

    void enqueue(PendingFetch fetch);
    // Enqueues an address a fetch led to when it is new and in the crawl's scope
    // (most links repeat the site's menus: the cheap test first).
    void follow(PendingFetch fetch);
    Host& hostFor(const std::string& origin);
    void startWhatMay();
    void startRobots(Host& host);
    void askSitemaps(Host& host);
    void startSitemap(Host& host, const std::string& address);
    void sitemapFinished(Active& active, const HttpResponse& response);
    void start(Host& host, PendingFetch fetch);
    void finished(Active& active, CURLcode result);
    void robotsFinished(Active& active, const HttpResponse& response);
    bool followRedirect(Active& active, const HttpResponse& response);
    bool followFileRedirect(Active& active, const HttpResponse& response, std::size_t maxWay);
    void pageFinished(Active& active, bool endedOnRedirect);
    void release(Active& active);
    long millisecondsToNextStart() const;
    bool idle() const;

    CrawlSettings m_settings;
    CrawlListener& m_listener;
    CrawlScope m_scope;
    std::string m_robotsToken;
    CURLM* m_multi = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Host>> m_hosts;
    std::vector<std::string> m_hostOrder;
    std::vector<std::unique_ptr<Active>> m_active;
    std::unordered_set<std::string> m_seen;     // queued, under way or done
    std::unordered_set<std::string> m_sitemaps; // sitemaps asked for
    std::vector<std::string> m_done;
    std::unordered_map<std::string, TargetAnswer> m_answers;
    std::size_t m_pagesAccepted = 0; // queued, under way or done: at most maxPages
    std::size_t m_pagesDone = 0;
    CrawlOutcome m_outcome;
};

} // namespace keyloom::crawl
