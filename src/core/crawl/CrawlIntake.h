#pragma once
// What every front end of a crawl does with a page as it arrives: names it by
// the file that makes it (else its address), analyses it, keeps it for the
// outputs when it is worth a row, and says what it links to.

#include "crawl/CrawlPages.h"
#include "crawl/Crawler.h"
#include "crawl/FetchedPageAnalysis.h"
#include "crawl/FolderMap.h"
#include "site/SiteSummary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::crawl {

struct TakenPage {
    PageReferences references;
    CrawledPage* kept = nullptr;      // none: a 2xx answer that is no page (an image, a PDF)
    std::optional<std::string> file;  // the mapped file that names it
    std::vector<std::string> notices; // "ADDRESS: what went wrong", in the order they came
    std::string encoding;             // what an analysed page was read in as if chosen; "" by its own rules
};

class CrawlIntake {
public:
    CrawlIntake(FetchedPageAnalyser& analyser, CrawlPages& pages, const FolderMap& files);

    // The page's body is left to the caller.
    TakenPage take(const FetchedPage& page);

private:
    FetchedPageAnalyser& m_analyser;
    CrawlPages& m_pages;
    const FolderMap& m_files;
    std::uint64_t m_sequence = 0;
};

// The pages' summaries in crawl order; the checks across pages compare the
// analysed pages only (an error page's missing title is no duplicate). With
// `countBrokenLinks`, each page's link-broken and asset-missing findings are
// its broken links.
site::SiteSummary crawlSummary(const std::vector<CrawledPage>& pages, bool countBrokenLinks);

bool isBrokenLinkCode(const std::string& code);

} // namespace keyloom::crawl
