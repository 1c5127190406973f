#pragma once

#include "audit/AuditRules.h"
#include "audit/PageAudit.h"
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
    // The audit every page gets: its rules, the focus keyphrase, and the time an
    // expires date is compared with (one for the whole run, so pages agree).
    audit::AuditRules auditRules;
    std::string focus;
    std::int64_t nowSeconds = 0;
};

// Makes a page's output (its report, its JSON) from its analysis, on the
// thread that scanned it. Called for every page that was read; an empty page
// is not scanned, so its analysis holds only the page.
struct ScannedPage {
    const PageEntry& entry;
    const keywords::PageAnalysis& page;
    const PageSummary& summary;
    const text::Encoding& textEncoding; // what the analysis holds its texts in
    const audit::AuditResult& audit;
};
using PageRenderer = std::function<std::string(const ScannedPage&)>;

struct PageResult {
    bool read = false;        // false: the page could not be read
    PageSummary summary;      // when read
    std::string output;       // the renderer's text
    audit::AuditResult audit; // when read
};

// Reads and scans one page as "Load Page" does, audits it and summarises it
// (the summary counts the audit's findings by severity).
PageResult scanOnePage(const PageEntry& entry, std::uint64_t sequence, const ScanSetup& setup,
                       const PageRenderer& render);

// The summary row of an analysed page whose texts are in `textEncoding`.
PageSummary summarise(const keywords::PageAnalysis& page, const std::string& fileName,
                      const text::Detection& pageEncoding, const text::Encoding& textEncoding);

} // namespace keyloom::site
