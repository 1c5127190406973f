#pragma once

// What every crawl of the command line shares: its settings from the options,
// SIGINT ending it cleanly, and the progress line on a terminal.

#include "CrawlRun.h"

#include "crawl/CrawlSettings.h"
#include "crawl/Crawler.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ostream>

namespace keyloom::cli {

// The crawl's settings from the options (the start addresses of the --shard only).
crawl::CrawlSettings crawlSettings(const CrawlOptions& options);

// SIGINT stops the crawl instead of the program while one of these lives (a
// second SIGINT ends the program at once); stopFlag() is what the crawl watches.
class InterruptStopsCrawl {
public:
    InterruptStopsCrawl();
    ~InterruptStopsCrawl();
    InterruptStopsCrawl(const InterruptStopsCrawl&) = delete;
    InterruptStopsCrawl& operator=(const InterruptStopsCrawl&) = delete;

    static const std::atomic<bool>& stopFlag();

private:
    struct sigaction m_previous {};
    bool m_installed = false;
};

// "N pages, M waiting, R pages/s" on a terminal, redrawn at most ten times a second.
class CrawlProgressLine {
public:
    explicit CrawlProgressLine(std::ostream& err);
    ~CrawlProgressLine();
    CrawlProgressLine(const CrawlProgressLine&) = delete;
    CrawlProgressLine& operator=(const CrawlProgressLine&) = delete;

    void show(const crawl::CrawlProgress& progress);

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& m_err;
    bool m_shown;
    bool m_drawn = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDrawn{};
};

} // namespace keyloom::cli
