/*
 * Turns crawl options into crawler settings, catches SIGINT for the length of a crawl, and draws a
 * status line on the terminal. The signal handler and the crawl share one process-wide atomic
 * flag: constructing InterruptStopsCrawl clears it, SIGINT sets it, and stopFlag() hands it out
 * for reading. The guard therefore has to exist before the crawl starts and outlive it.
 */
#include "CrawlSession.h"

#include "crawl/AddressParts.h"
#include "site/PageWalk.h"

#include "keyloom/Version.h"

#include <cstdio>
#include <unistd.h>

namespace keyloom::cli {

namespace {

// Set by SIGINT while a crawl runs: the crawl ends and writes what it found.
std::atomic<bool> g_stopCrawl{false};

// Does nothing but store an atomic flag, because very little else is permitted inside a signal
// handler.
void stopCrawl(int) { g_stopCrawl.store(true); }

// The start addresses of this shard: those whose host hashes to it.
std::vector<std::string> startsOfShard(const CrawlOptions& options)
{
    site::Shard shard;
    // An absent shard, or one that does not parse, keeps all the start addresses.
    if (!options.shard || !site::parseShard(*options.shard, shard))
        return options.starts;
    std::vector<std::string> starts;
    for (const std::string& start : options.starts) {
        // The text after "://" in the origin decides the shard; an address without parts is tested
        // by its whole text instead.
        const std::optional<crawl::AddressParts> parts = crawl::addressParts(start);
        // The host with its port: two sites on one machine are two hosts.
        if (shard.holds(parts ? parts->origin.substr(parts->origin.find("://") + 3) : start))
            starts.push_back(start);
    }
    return starts;
}

} // namespace

crawl::CrawlSettings crawlSettings(const CrawlOptions& options)
{
    crawl::CrawlSettings settings;
    settings.starts = startsOfShard(options);
    settings.fromSitemaps = options.fromSitemaps;
    settings.includes = options.includes;
    settings.excludes = options.excludes;
    settings.maxPages = options.maxPages;
    settings.maxDepth = options.maxDepth;
    settings.concurrencyPerHost = options.concurrency;
    settings.delay = std::chrono::milliseconds(options.delayMs);
    settings.timeout = std::chrono::seconds(options.timeoutSeconds);
    settings.maxBytes = options.maxBytes;
    settings.obeyRobots = !options.ignoreRobots;
    settings.userAgent = options.userAgent.empty() ? "Keyloom/" + std::string(kVersionText) : options.userAgent;
    settings.insecure = options.insecure;
    return settings;
}

InterruptStopsCrawl::InterruptStopsCrawl()
{
    // Cleared before the handler goes in: a stop left from an earlier crawl must not end this one,
    // and clearing later could lose a new SIGINT.
    g_stopCrawl.store(false);
    struct sigaction action {};
    action.sa_handler = stopCrawl;
    sigemptyset(&action.sa_mask);
    // A second SIGINT ends the program at once, as one does outside a crawl.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    m_installed = ::sigaction(SIGINT, &action, &m_previous) == 0;
}

InterruptStopsCrawl::~InterruptStopsCrawl()
{
    // If installing failed, m_previous was never filled in and must not be put back.
    if (m_installed)
        ::sigaction(SIGINT, &m_previous, nullptr);
}

const std::atomic<bool>& InterruptStopsCrawl::stopFlag() { return g_stopCrawl; }

// The terminal test looks at file descriptor 2, whatever stream `err` is.
CrawlProgressLine::CrawlProgressLine(std::ostream& err) : m_err(err), m_shown(::isatty(2) == 1) {}

CrawlProgressLine::~CrawlProgressLine()
{
    if (m_drawn)
        m_err << "\r\x1b[K" << std::flush;
}

void CrawlProgressLine::show(const crawl::CrawlProgress& progress)
{
    const Clock::time_point now = Clock::now();
    if (!m_shown || now - m_lastDrawn < std::chrono::milliseconds(100))
        return;
    m_lastDrawn = now;
    // The rate is an average since construction, not since the last drawing: 50 pages after 4
    // seconds show as 12.5 pages/s.
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    const double rate = seconds > 0 ? static_cast<double>(progress.pagesDone) / seconds : 0.0;
    char line[128];
    // "\r" goes back to the line's start and "\x1b[K" erases what a longer earlier line left
    // behind.
    std::snprintf(line, sizeof line, "\r%zu pages  %zu waiting  %.1f pages/s\x1b[K", progress.pagesDone,
                  progress.queued, rate);
    m_err << line << std::flush;
    m_drawn = true;
}

} // namespace keyloom::cli
