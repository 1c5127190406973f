#pragma once
// A fetched page analysed as a page of a folder is: the one page pipeline
// (audit included), whose parse also gives the page's links, so a crawl
// follows exactly the links the site graph sees.

#include "crawl/ContentType.h"
#include "crawl/Crawler.h"
#include "crawl/FetchedPage.h"
#include "graph/PageLinks.h"
#include "site/PageScan.h"

#include <cstdint>
#include <string>

namespace keyloom::crawl {

struct AnalysedPage {
    bool analysed = false;   // false: not HTML, no whole response, or not 2xx
    site::PageResult result; // when analysed
    graph::PageLinks links;  // when analysed
    std::string notice;      // e.g. a charset the server named that is unknown
    std::string encoding;    // what it was read in as if the user chose it; "" by the page's own rules
};

// The addresses a page's links lead to: pages (links, frames, refreshes,
// canonical and alternate targets) and assets.
PageReferences referencesOf(const graph::PageLinks& links);

class FetchedPageAnalyser {
public:
    // `setup` must ask for an audit (its rules). `chosenEncoding` is --encoding ("" none):
    // it wins over the charset a Content-Type names, which wins over the page's own rules.
    FetchedPageAnalyser(site::ScanSetup setup, std::string chosenEncoding, site::PageRenderer render);
    FetchedPageAnalyser(const FetchedPageAnalyser&) = delete;
    FetchedPageAnalyser& operator=(const FetchedPageAnalyser&) = delete;

    // `name` is what the outputs call the page (its mapped file, else its address).
    AnalysedPage analyse(const FetchedPage& page, const std::string& name, std::uint64_t sequence);

private:
    std::string readingEncoding(const FetchedPage& page, std::string& notice) const;

    site::ScanSetup m_setup;
    std::string m_chosenEncoding;
    site::PageRenderer m_render;
    std::string m_address;               // of the page being analysed
    graph::PageLinks* m_links = nullptr; // where the visitor puts its links
};

} // namespace keyloom::crawl
