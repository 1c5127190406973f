/*
 * Drives a crawl through libcurl's multi interface: addresses wait in a queue per host, become
 * Active transfers when the host's robots.txt, concurrency and delay let them, and come back
 * through finished() once libcurl reports them done. A finished page goes to the listener, and
 * follow() queues what it refers to, so the crawl feeds itself until nothing is queued or under
 * way. m_seen keeps an address from being queued twice, and m_answers holds what fetched addresses
 * answered. resume() belongs before run(), and state() after it, when unfinished fetches are back
 * in their queues.
 */
#include "crawl/Crawler.h"

#include "crawl/AddressParts.h"
#include "crawl/HttpTransfer.h"
#include "crawl/RobotsHeader.h"
#include "graph/Address.h"
#include "graph/RobotsRules.h"
#include "graph/SitemapReader.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <new>
#include <optional>

namespace keyloom::crawl {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kRobotsMaxBytes = 500 * 1024;        // RFC 9309 asks for at least 500 KiB to be read
constexpr long kPollMs = 100;                                // how often the stop flag is looked at
constexpr std::uint64_t kSitemapMaxBytes = 50 * 1024 * 1024; // sitemaps.org's limit of one file
constexpr std::size_t kMaxSitemaps = 1000;                   // of one crawl, the parts of indexes included

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The address as the crawl keys it: resolved, normalised, without its fragment.
std::optional<std::string> crawlKey(const std::string& address)
{
    // Resolving an absolute address against itself normalises it, so that two spellings of one
    // address can meet in m_seen.
    const std::optional<graph::ResolvedAddress> resolved = graph::resolveAddress(address, address);
    if (!resolved)
        return std::nullopt;
    return resolved->resource;
}

// Makes libcurl's global set-up once, before the first handle.
void initialiseCurlOnce()
{
    // A static local is initialised once even when several threads get here; a failure is
    // remembered, and each later call throws as well.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        throw std::bad_alloc();
}

} // namespace

// What the crawl knows of one origin. Its queue waits until robots is Ready, and `active` counts
// page and asset transfers but not those for robots.txt or sitemaps.
struct Crawler::Host {
    enum class Robots { Unknown, Fetching, Ready };
    std::string origin;
    std::deque<PendingFetch> queue;
    Robots robots = Robots::Unknown;
    std::optional<graph::RobotsRules> rules; // none: everything allowed
    bool shutOut = false;                    // robots.txt could not be read: nothing allowed
    std::chrono::milliseconds delay{0};
    Clock::time_point nextStart{};
    unsigned active = 0;
    bool sitemapsAsked = false;
};

// One request under way, from its first address through its redirects: the same transfer is
// prepared again for each hop, and `way` grows by one. `fetch` stays as it was queued, so an
// interrupted one can be put back unchanged.
struct Crawler::Active {
    std::unique_ptr<HttpTransfer> transfer;
    Host* host = nullptr;
    PendingFetch fetch;
    FetchedPage page;
    std::vector<std::string> way; // the addresses asked for so far (redirect loops)
    bool robots = false;
    bool sitemap = false;
    bool assetAskedWithGet = false;
};

Crawler::Crawler(CrawlSettings settings, CrawlListener& listener)
    : m_settings(std::move(settings)), m_listener(listener),
      m_scope(m_settings.starts, m_settings.includes, m_settings.excludes),
      m_robotsToken(productToken(m_settings.userAgent))
{
    initialiseCurlOnce();
    m_multi = curl_multi_init();
    if (!m_multi)
        throw std::bad_alloc();
    for (const std::string& start : m_settings.starts) {
        const std::optional<std::string> key = crawlKey(start);
        if (!key || !addressParts(*key)) {
            m_listener.notice(start + ": not an http or https address; it is left out");
            continue;
        }
        enqueue({*key, 0, "", false});
    }
}

Crawler::~Crawler()
{
    // libcurl wants each handle taken out of the multi handle before either is cleaned up, hence
    // this order: remove, destroy the transfers, then the multi handle.
    for (const std::unique_ptr<Active>& active : m_active)
        curl_multi_remove_handle(m_multi, active->transfer->handle());
    m_active.clear();
    curl_multi_cleanup(m_multi);
}

void Crawler::resume(const CrawlState& state)
{
    // The start addresses were queued already; what the state holds wins.
    for (auto& [origin, host] : m_hosts)
        host->queue.clear();
    // m_seen must be emptied, or enqueue() would refuse a frontier address that is also a start
    // address. The frontier's pages count towards the limit on top of the done ones: with 40 done
    // and maxPages 100, at most 60 more are taken.
    m_seen.clear();
    m_pagesAccepted = state.pagesDone;
    m_pagesDone = state.pagesDone;
    m_done = state.done;
    for (const std::string& done : state.done)
        m_seen.insert(done);
    for (const PendingFetch& fetch : state.frontier)
        enqueue(fetch);
}

Crawler::Host& Crawler::hostFor(const std::string& origin)
{
    std::unique_ptr<Host>& host = m_hosts[origin];
    if (!host) {
        host = std::make_unique<Host>();
        host->origin = origin;
        host->delay = m_settings.delay;
        // With robots.txt ignored, the host starts as Ready without rules, which allows
        // everything, and startRobots() is never reached for it.
        if (!m_settings.obeyRobots)
            host->robots = Host::Robots::Ready;
        m_hostOrder.push_back(origin);
    }
    return *host;
}

void Crawler::follow(PendingFetch fetch)
{
    // The scope is tested here and not in enqueue(), which also takes start addresses, a resumed
    // frontier and sitemap entries tested already.
    if (!m_seen.count(fetch.address) && m_scope.follows(fetch.address))
        enqueue(std::move(fetch));
}

void Crawler::enqueue(PendingFetch fetch)
{
    if (m_seen.count(fetch.address))
        return;
    if (!fetch.asset) {
        // Pages are counted when queued, not when fetched, so the queues cannot outgrow the limit:
        // with maxPages 100, the 101st page is dropped and sets pageLimitReached. Assets do not
        // count.
        if (m_pagesAccepted >= m_settings.maxPages) {
            m_outcome.pageLimitReached = true;
            return;
        }
        ++m_pagesAccepted;
    }
    const std::optional<AddressParts> parts = addressParts(fetch.address);
    if (!parts)
        return;
    m_seen.insert(fetch.address);
    hostFor(parts->origin).queue.push_back(std::move(fetch));
}

CrawlOutcome Crawler::run(const std::atomic<bool>& stop)
{
    while (!stop.load()) {
        startWhatMay();
        if (idle())
            break;
        int running = 0;
        // This moves all transfers on without blocking; the waiting is done by the poll at the
        // loop's end.
        curl_multi_perform(m_multi, &running);
        bool finishedSome = false;
        while (true) {
            int left = 0;
            CURLMsg* message = curl_multi_info_read(m_multi, &left);
            if (!message)
                break;
            if (message->msg != CURLMSG_DONE)
                continue;
            HttpTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const auto found = std::find_if(m_active.begin(), m_active.end(), [&](const std::unique_ptr<Active>& a) {
                return a->transfer.get() == transfer;
            });
            // finished() may take the handle out of the multi handle and erase the Active, so
            // neither `message` nor `found` may be used after this call. The result is passed by
            // value.
            if (found != m_active.end())
                finished(**found, message->data.result);
            finishedSome = true;
        }
        m_listener.progress({m_pagesDone, m_seen.size() - m_done.size()});
        // What finished may have queued work that can start at once: no waiting then.
        if (!finishedSome)
            curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(std::min(kPollMs, millisecondsToNextStart())),
                            nullptr);
    }
    // This has to be settled before the loop below empties m_active, since idle() looks at it. A
    // stop that arrives when no work is left does not count as stopped.
    m_outcome.stopped = stop.load() && !idle();
    // What was under way goes back to the front of its host's queue, for the state.
    for (const std::unique_ptr<Active>& active : m_active) {
        curl_multi_remove_handle(m_multi, active->transfer->handle());
        // A fetch interrupted between redirects starts over from its first address. A robots.txt
        // or sitemap request never came from the queue, so it is not put there.
        if (!active->robots && !active->sitemap)
            active->host->queue.push_front(active->fetch);
    }
    m_active.clear();
    return m_outcome;
}

bool Crawler::idle() const
{
    if (!m_active.empty())
        return false;
    return std::all_of(m_hosts.begin(), m_hosts.end(), [](const auto& entry) { return entry.second->queue.empty(); });
}

long Crawler::millisecondsToNextStart() const
{
    const Clock::time_point now = Clock::now();
    long wait = kPollMs;
    for (const auto& [origin, host] : m_hosts)
        if (!host->queue.empty() && host->nextStart > now)
            wait = std::min<long>(
                wait, std::chrono::duration_cast<std::chrono::milliseconds>(host->nextStart - now).count() + 1);
    return std::max(wait, 1L);
}

void Crawler::startWhatMay()
{
    const Clock::time_point now = Clock::now();
    // Nothing called in this loop adds a host, so m_hostOrder can be walked by reference; new
    // hosts come from enqueue(), which runs when transfers finish.
    for (const std::string& origin : m_hostOrder) {
        Host& host = *m_hosts.at(origin);
        // This comes before the test for an empty queue, so a host whose pages are all under way
        // or done is still asked for its sitemaps.
        if (m_settings.fromSitemaps && !host.sitemapsAsked && host.robots == Host::Robots::Ready)
            askSitemaps(host);
        if (host.queue.empty())
            continue;
        if (host.robots == Host::Robots::Unknown) {
            startRobots(host);
            continue;
        }
        if (host.robots == Host::Robots::Fetching)
            continue;
        // A delay overrides the concurrency: with 500 ms and a concurrency of 4, one request runs
        // at a time, and the next starts when that one has ended and 500 ms have passed since its
        // start. Without a delay up to 4 run together.
        while (!host.queue.empty() && host.active < m_settings.concurrencyPerHost &&
               (host.delay.count() == 0 || (host.active == 0 && host.nextStart <= now))) {
            PendingFetch fetch = std::move(host.queue.front());
            host.queue.pop_front();
            const std::optional<AddressParts> parts = addressParts(fetch.address);
            // Robots rules are applied here and not when queueing, because an address may be
            // queued before its host's robots.txt is read. A blocked page gives its place under
            // maxPages back, uses up no delay, and stays in m_seen, so another link to it does not
            // queue it again.
            if (host.shutOut || (host.rules && parts && !host.rules->allows(parts->pathAndQuery))) {
                ++m_outcome.blockedByRobots;
                if (!fetch.asset)
                    --m_pagesAccepted;
                continue;
            }
            start(host, std::move(fetch));
            if (host.delay.count() > 0)
                host.nextStart = now + host.delay;
        }
    }
}

void Crawler::startRobots(Host& host)
{
    // Set before the transfer starts, so the next pass over the hosts does not ask for the same
    // robots.txt again.
    host.robots = Host::Robots::Fetching;
    auto active = std::make_unique<Active>();
    active->transfer = std::make_unique<HttpTransfer>(m_settings, kRobotsMaxBytes);
    active->host = &host;
    active->robots = true;
    active->fetch.address = host.origin + "/robots.txt";
    active->way.push_back(active->fetch.address);
    active->transfer->prepare(active->fetch.address, HttpTransfer::Method::Get);
    curl_multi_add_handle(m_multi, active->transfer->handle());
    m_active.push_back(std::move(active));
}

void Crawler::askSitemaps(Host& host)
{
    host.sitemapsAsked = true;
    std::vector<std::string> named = host.rules ? host.rules->sitemaps() : std::vector<std::string>();
    if (named.empty())
        named.push_back("/sitemap.xml");
    // Each named one as robots.txt names it: relative to the host's root.
    for (const std::string& address : named)
        if (const std::optional<graph::ResolvedAddress> resolved = graph::resolveAddress(host.origin, address))
            startSitemap(host, resolved->resource);
}

void Crawler::startSitemap(Host& host, const std::string& address)
{
    // The set is shared by all hosts and holds what was asked for, so a sitemap index that names
    // itself, or two that name each other, come to an end here.
    if (m_sitemaps.size() >= kMaxSitemaps || !m_sitemaps.insert(address).second)
        return;
    auto active = std::make_unique<Active>();
    active->transfer = std::make_unique<HttpTransfer>(m_settings, kSitemapMaxBytes);
    active->host = &host;
    active->sitemap = true;
    active->fetch.address = address;
    active->way.push_back(address);
    active->transfer->prepare(address, HttpTransfer::Method::Get);
    curl_multi_add_handle(m_multi, active->transfer->handle());
    m_active.push_back(std::move(active));
}

// A robots.txt or a sitemap moved elsewhere is asked for there, while the way
// so far is at most `maxWay` long and comes to no address twice.
bool Crawler::followFileRedirect(Active& active, const HttpResponse& response, std::size_t maxWay)
{
    // `way` holds the first address too, so maxWay is the number of hops followed: with 5, the
    // fifth redirect finds five addresses and is followed, the sixth finds six and is refused.
    if (!response.error.empty() || !isRedirect(response.status) || response.location.empty() ||
        active.way.size() > maxWay)
        return false;
    const std::optional<graph::ResolvedAddress> next = graph::resolveAddress(active.way.back(), response.location);
    if (!next || std::find(active.way.begin(), active.way.end(), next->resource) != active.way.end())
        return false;
    active.way.push_back(next->resource);
    // finished() has taken the handle out of the multi handle, so it must be added again to run.
    // True tells the caller that the Active lives on and must not be released.
    active.transfer->prepare(next->resource, HttpTransfer::Method::Get);
    curl_multi_add_handle(m_multi, active.transfer->handle());
    return true;
}

void Crawler::sitemapFinished(Active& active, const HttpResponse& response)
{
    // This stays the address first asked for, even after redirects; entries are resolved against
    // it and name it as linkedFrom. It refers into `active`, so release() has to come last.
    const std::string& address = active.fetch.address;
    if (followFileRedirect(active, response, static_cast<std::size_t>(m_settings.maxRedirects)))
        return;
    if (!response.error.empty() || response.status < 200 || response.status >= 300) {
        m_listener.notice("the sitemap " + address + " could not be read (" +
                          (response.error.empty() ? "status " + std::to_string(response.status) : response.error) +
                          ")");
        release(active);
        return;
    }
    const graph::SitemapReading reading = graph::readSitemap(response.body);
    if (reading.problem)
        m_listener.notice("the sitemap " + address + " is not one: " + *reading.problem);
    // Entries read before a problem are still used. An index leads to more sitemaps, any other
    // sitemap to pages at depth 0, like start addresses.
    for (const graph::SitemapEntry& entry : reading.entries) {
        const std::optional<graph::ResolvedAddress> resolved = graph::resolveAddress(address, entry.address);
        if (!resolved || !m_scope.follows(resolved->resource))
            continue;
        if (reading.index)
            startSitemap(*active.host, resolved->resource);
        else
            enqueue({resolved->resource, 0, address, false});
    }
    release(active);
}

void Crawler::start(Host& host, PendingFetch fetch)
{
    auto active = std::make_unique<Active>();
    active->transfer = std::make_unique<HttpTransfer>(m_settings, m_settings.maxBytes);
    active->host = &host;
    active->page.requested = fetch.address;
    active->page.depth = static_cast<int>(fetch.depth);
    active->page.linkedFrom = fetch.linkedFrom;
    active->way.push_back(fetch.address);
    // An asset needs just its status, so HEAD spares its body. `fetch` is moved from on the next
    // line, after the last read of its address.
    active->transfer->prepare(fetch.address, fetch.asset ? HttpTransfer::Method::Head : HttpTransfer::Method::GetPage);
    active->fetch = std::move(fetch);
    // Balanced by the decrement in release(); without it the host would run out of places.
    ++host.active;
    curl_multi_add_handle(m_multi, active->transfer->handle());
    m_active.push_back(std::move(active));
}

void Crawler::finished(Active& active, CURLcode result)
{
    // The handle must leave the multi handle first, as the branches below may prepare it again and
    // add it back. Each path ends either with such a new request, the Active kept, or with a
    // release().
    curl_multi_remove_handle(m_multi, active.transfer->handle());
    HttpResponse response = active.transfer->finish(result);
    if (active.robots) {
        robotsFinished(active, response);
        return;
    }
    if (active.sitemap) {
        sitemapFinished(active, response);
        return;
    }
    // The flag limits this to one repeat, so a server that refuses GET as well gets its status
    // recorded.
    if (active.fetch.asset && !active.assetAskedWithGet && (response.status == 405 || response.status == 501)) {
        // A server that does not answer HEAD is asked again with GET (its body is not kept).
        active.assetAskedWithGet = true;
        active.transfer->prepare(active.way.back(), HttpTransfer::Method::GetPage);
        curl_multi_add_handle(m_multi, active.transfer->handle());
        return;
    }
    bool endedOnRedirect = false;
    if (response.error.empty() && isRedirect(response.status) && !response.location.empty()) {
        if (followRedirect(active, response))
            return;
        endedOnRedirect = true;
    }
    FetchedPage& page = active.page;
    // A chain that ends on a redirect (a loop, too many hops, a page fetched on its own) ends where it pointed.
    page.address = endedOnRedirect ? page.redirects.back().location : active.way.back();
    page.status = response.status;
    // An error set by followRedirect() says more than the response's, which is empty in that case,
    // so it is kept.
    if (page.error.empty())
        page.error = std::move(response.error);
    page.contentType = std::move(response.contentType);
    page.contentEncoding = std::move(response.contentEncoding);
    page.xRobotsTags = std::move(response.xRobotsTags);
    page.linkHeaders = std::move(response.linkHeaders);
    page.lastModified = std::move(response.lastModified);
    page.timeToFirstByteMs = response.timeToFirstByteMs;
    page.transferredBytes = response.transferredBytes;
    page.body = std::move(response.body);
    page.bodyCutAtLimit = response.bodyCutAtLimit;
    pageFinished(active, endedOnRedirect);
}

void Crawler::robotsFinished(Active& active, const HttpResponse& response)
{
    Host& host = *active.host;
    if (followFileRedirect(active, response, 5)) // RFC 9309: at least five hops are followed
        return;
    // From here the host's queue may move, in one of three ways: a 2xx answer gives rules, a 4xx
    // such as 404 leaves `rules` empty and allows everything, and the rest, such as 503 or a
    // redirect not followed, shuts the host out.
    host.robots = Host::Robots::Ready;
    if (response.error.empty() && response.status >= 200 && response.status < 300) {
        host.rules.emplace(response.body, m_robotsToken);
        if (const std::optional<double>& seconds = host.rules->crawlDelay()) {
            auto asked = std::chrono::milliseconds(static_cast<long long>(*seconds * 1000));
            if (asked > m_settings.maxCrawlDelay) {
                m_listener.notice(host.origin + "/robots.txt asks for a Crawl-delay of " +
                                  std::to_string(static_cast<long long>(*seconds)) + " s; the crawl waits " +
                                  std::to_string(m_settings.maxCrawlDelay.count() / 1000) + " s between requests");
                asked = m_settings.maxCrawlDelay;
            }
            // The longer of the two waits wins: with 500 ms set and 2 s asked for, it is 2 s.
            // maxCrawlDelay has cut just the robots.txt value, so a longer delay from the settings
            // stands.
            host.delay = std::max(host.delay, asked);
        }
    } else if (!(response.error.empty() && response.status >= 400 && response.status < 500)) {
        // RFC 9309: a robots.txt that cannot be read (a server error, no answer) allows nothing.
        host.shutOut = true;
        ++m_outcome.hostsShutOut;
        m_listener.notice(host.origin + "/robots.txt could not be read (" +
                          (response.error.empty() ? "status " + std::to_string(response.status) : response.error) +
                          "), so nothing on the host is fetched; --ignore-robots crawls it anyway");
    }
    release(active);
}

bool Crawler::followRedirect(Active& active, const HttpResponse& response)
{
    FetchedPage& page = active.page;
    // This refers into active.way, so it must not be used after the push_back below, which may
    // move the strings.
    const std::string& from = active.way.back();
    const std::optional<graph::ResolvedAddress> next = graph::resolveAddress(from, response.location);
    // Recorded before the tests, so a redirect that is not followed still shows in the chain, and
    // finished() can read where it pointed.
    page.redirects.push_back({from, response.status, next ? next->resource : response.location});
    if (!next) {
        page.error = "the redirect to \"" + response.location + "\" leads to no http or https address";
        return false;
    }
    if (std::find(active.way.begin(), active.way.end(), next->resource) != active.way.end()) {
        page.redirectLoop = true;
        return false;
    }
    // The redirect just recorded is counted: with maxRedirects 10, the tenth is recorded but not
    // asked for.
    if (static_cast<int>(page.redirects.size()) >= m_settings.maxRedirects) {
        page.tooManyRedirects = true;
        return false;
    }
    active.way.push_back(next->resource);
    active.transfer->prepare(next->resource,
                             active.fetch.asset ? HttpTransfer::Method::Head : HttpTransfer::Method::GetPage);
    curl_multi_add_handle(m_multi, active.transfer->handle());
    return true;
}

void Crawler::pageFinished(Active& active, bool endedOnRedirect)
{
    FetchedPage& page = active.page;
    const TargetAnswer answer{page.status, page.error};
    // The requested address takes the answer its redirects ended on: if A leads to B and B gives
    // 404, both are stored with 404, and a link to A counts as broken too.
    m_answers[page.requested] = answer;
    if (!endedOnRedirect) // where a redirect points answers for itself
        m_answers[page.address] = answer;
    m_done.push_back(page.requested);
    const bool asset = active.fetch.asset;
    if (!endedOnRedirect && !page.redirects.empty())
        // Where the redirects lead is a page (or asset) of its own, fetched and analysed once by its address.
        follow({page.address, active.fetch.depth, page.requested, asset});
    if (!asset) {
        ++m_pagesDone;
        ++m_outcome.pages;
        const PageReferences references = m_listener.pageFetched(page);
        const std::size_t depth = active.fetch.depth + 1;
        // maxDepth limits pages but not assets: with 2, a page at depth 2 has its links left
        // alone, since they would be at depth 3, yet its assets are still asked for.
        if (!m_settings.maxDepth || depth <= *m_settings.maxDepth)
            for (const std::string& target : references.pages)
                follow({target, depth, page.address, false});
        for (const std::string& target : references.assets)
            follow({target, depth, page.address, true});
    }
    release(active);
}

void Crawler::release(Active& active)
{
    // The host and flags are read before the erase, which destroys `active`; a caller must not
    // touch it, or a reference into it, afterwards.
    if (!active.robots && !active.sitemap)
        --active.host->active;
    const auto found = std::find_if(m_active.begin(), m_active.end(),
                                    [&](const std::unique_ptr<Active>& a) { return a.get() == &active; });
    if (found != m_active.end())
        m_active.erase(found);
}

const TargetAnswer* Crawler::answerFor(const std::string& address) const
{
    const auto found = m_answers.find(address);
    // Null means no fetch ended with this address. A fetch that failed does have an answer, with
    // its error set.
    return found == m_answers.end() ? nullptr : &found->second;
}

CrawlState Crawler::state() const
{
    CrawlState state;
    state.done = m_done;
    state.pagesDone = m_pagesDone;
    // This reads the queues alone, so transfers still under way are not in the result; run() puts
    // them back before it returns. Hosts come in the order they were first met, each with its
    // queue in order.
    for (const std::string& origin : m_hostOrder)
        for (const PendingFetch& fetch : m_hosts.at(origin)->queue)
            state.frontier.push_back(fetch);
    return state;
}

} // namespace keyloom::crawl
