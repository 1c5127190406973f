#pragma once

#include "base/OptionFlags.h"
#include "keywords/PageAnalysis.h"
#include "site/PageSummary.h"
#include "site/PageWalk.h"
#include "text/Detection.h"
#include "words/FilterDictionary.h"

#include <functional>
#include <string>

namespace keyloom::site {

// The settings every page of a run is scanned with, taken once before the run.
// Each page gets copies of what a scan changes, so pages share nothing they
// write and can be scanned on any thread.
struct ScanSetup {
    base::OptionFlags flags;
    words::FilterDictionary filters;
    std::string additionalKeywords;
    std::string minMatchesText;
};

// Makes a page's output (its report, its JSON) from its analysis, on the
// thread that scanned it. Called for every page that was read; an empty page
// is not scanned, so its analysis holds only the page.
struct ScannedPage {
    const PageEntry& entry;
    const keywords::PageAnalysis& page;
    const PageSummary& summary;
    const text::Encoding& textEncoding; // what the analysis holds its texts in
};
using PageRenderer = std::function<std::string(const ScannedPage&)>;

struct PageResult {
    bool read = false;   // false: the page could not be read
    PageSummary summary; // when read
    std::string output;  // the renderer's text
};

// Reads and scans one page as "Load Page" does and summarises it.
PageResult scanOnePage(const PageEntry& entry, std::uint64_t sequence, const ScanSetup& setup,
                       const PageRenderer& render);

// The summary row of an analysed page whose texts are in `textEncoding`.
PageSummary summarise(const keywords::PageAnalysis& page, const std::string& fileName,
                      const text::Detection& pageEncoding, const text::Encoding& textEncoding);

} // namespace keyloom::site
