#pragma once

#include "audit/PageAudit.h"
#include "base/FileIO.h"
#include "keywords/PageAnalysis.h"
#include "pipeline/PageAnalyser.h"
#include "pipeline/PageSettings.h"
#include "site/PageSummary.h"
#include "site/PageWalk.h"
#include "text/Detection.h"

#include <functional>
#include <string>

namespace keyloom::site {

// The settings every page of a run is analysed with, taken once before the
// run. Each page's analysis works on copies of what a scan changes, so pages
// share nothing they write and can be scanned on any thread. Every page is
// audited: without an audit request, with the standard rules.
using ScanSetup = pipeline::PageSettings;

// Makes a page's output (its report, its JSON) from its analysis, on the
// thread that scanned it. Called for every page that was read; an empty page
// is not scanned, so its analysis holds only the page.
struct ScannedPage {
    const PageEntry& entry;
    const keywords::PageAnalysis& page;
    const PageSummary& summary;
    const text::Encoding& textEncoding; // what the analysis holds its texts in
    const audit::AuditResult& audit;
    const pipeline::Analysis& analysis; // all of the above and the rest
};
using PageRenderer = std::function<std::string(const ScannedPage&)>;

struct PageResult {
    bool read = false;        // false: the page could not be read
    PageSummary summary;      // when read
    std::string output;       // the renderer's text
    audit::AuditResult audit; // when read
};

// What a page's result holds in memory while it waits for its turn to be
// delivered: the measure by which a run over many pages bounds what it holds.
std::size_t heldBytesOf(const PageResult& result);

// Whether a page is audited when the setup asks for no audit: with the
// standard rules, or not at all (for output that shows nothing of an audit).
enum class AuditWithout { StandardRules, None };

// Reads one page as "Load Page" does, analyses it with the page pipeline
// (audit included, unless `without` leaves it out) and summarises it (the
// summary counts the audit's findings by severity).
PageResult scanOnePage(const PageEntry& entry, std::uint64_t sequence, const ScanSetup& setup,
                       const PageRenderer& render, AuditWithout without = AuditWithout::StandardRules);
// The same for a page already in memory (standard input).
PageResult scanPageBytes(const PageEntry& entry, base::LoadedBytes bytes, std::uint64_t sequence,
                         const ScanSetup& setup, const PageRenderer& render,
                         AuditWithout without = AuditWithout::StandardRules);

// The summary row of an analysed page. Its title is the one the audit read
// when the analysis includes the audit (as the checks across pages compare
// it), else the classic decoder's.
PageSummary summarise(const pipeline::Analysis& analysis, const std::string& fileName);

// The summary's counts by severity and its codes (most severe first) made
// again from the page's findings, after findings were added to them.
void countFindings(PageSummary& summary, const audit::AuditResult& audit);

} // namespace keyloom::site
