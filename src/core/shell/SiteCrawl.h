#pragma once

#include "crawl/CrawlIntake.h"
#include "crawl/CrawlPages.h"
#include "crawl/Crawler.h"
#include "crawl/FetchedPageAnalysis.h"
#include "crawl/FolderMap.h"
#include "shell/CrawlRequest.h"
#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace keyloom::shell {

// A page of a crawl as a list of pages shows it the moment it arrives.
struct CrawlRow {
    std::string name;          // its mapped file, else its address
    std::string address;       // where its redirects ended
    bool mapped = false;       // `name` is a file
    std::string error;         // why no whole response came; "" when one did
    int redirectStatus = 0;    // the first redirect's status (301, 302...); 0 when none came
    site::PageSummary summary; // the server's answer in summary.http
};

// A fetched page as it came, to be shown read-only.
struct FetchedPageView {
    std::string address;
    std::string body;
    std::vector<audit::Finding> findings; // what only HTTP shows of it
    std::string charset; // what the crawl read it in as if chosen (the user's, else the server's); "" its own rules
};

struct CrawlResults {
    crawl::CrawlOutcome outcome;
    // Every page listed, the link findings counted (Broken: link-broken and
    // asset-missing), and the findings across the analysed pages.
    site::SiteSummary summary;
};

// A crawl of a site for the window: each page named by its mapped file, else
// its address, analysed by the one page pipeline as a folder's pages are, and
// handed on as it arrives; the fetched bodies of the pages no file makes are
// kept (up to a bound) so that they can be shown as fetched.
class SiteCrawl : private crawl::CrawlListener {
public:
    // Called on the crawl's thread.
    struct Calls {
        std::function<void(const CrawlRow&)> page;
        std::function<void(const crawl::CrawlProgress&)> progress;
        std::function<void(const std::string&)> notice;
    };
    // The most bytes of bodies kept for their view.
    static constexpr std::size_t kKeptBodyBytes = 256u * 1024 * 1024;

    // `request` is one crawlRequestProblem finds nothing wrong with; `setup` asks
    // for an audit, whose rules the crawl's checks follow.
    SiteCrawl(const CrawlRequest& request, site::ScanSetup setup, Calls calls);
    SiteCrawl(const SiteCrawl&) = delete;
    SiteCrawl& operator=(const SiteCrawl&) = delete;
    ~SiteCrawl() override;

    // Crawls on the caller's thread until nothing is left or `stop` is set;
    // then adds the findings on links that lead to an error.
    CrawlResults run(const std::atomic<bool>& stop);

    // The page fetched at an address as it came, when its body was kept (any thread).
    std::optional<FetchedPageView> fetchedPage(const std::string& address) const;
    // What only HTTP showed of a page, by its name (once run has returned): the
    // HTTP checks' findings and those on its links that lead to an error.
    std::vector<audit::Finding> httpFindingsOf(const std::string& name) const;

private:
    crawl::PageReferences pageFetched(crawl::FetchedPage& page) override;
    void notice(const std::string& text) override;
    void progress(const crawl::CrawlProgress& progress) override;
    void keepBody(crawl::FetchedPage& page, const std::string& address, std::string encoding);

    Calls m_calls;
    crawl::CrawlSettings m_settings;
    crawl::FolderMap m_files;
    crawl::FetchedPageAnalyser m_analyser;
    crawl::CrawlPages m_pages;
    crawl::CrawlIntake m_intake;
    std::size_t m_lastPagesDone = static_cast<std::size_t>(-1);
    mutable std::mutex m_bodiesLock;
    struct KeptPage {
        std::string body;
        std::string encoding;
    };
    std::unordered_map<std::string, KeptPage> m_bodies; // by address
    std::size_t m_bodyBytes = 0;
    std::unordered_map<std::string, std::vector<audit::Finding>> m_httpFindings; // by name, once run has returned
};

} // namespace keyloom::shell
