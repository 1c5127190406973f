/*
 * Scans one page into a result with its summary, audit findings and rendered output. scanOnePage
 * loads the file and hands the bytes to scanPageBytes, which analyses them, summarises the page,
 * replaces some facts with the audit's, counts the findings and renders last. The order matters:
 * later steps overwrite or read what earlier ones put into the result.
 */
#include "site/PageScan.h"

#include "audit/LengthBands.h"
#include "base/FileIO.h"
#include "site/SiteChecks.h"
#include "text/Conversion.h"
#include "text/FileNameText.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace keyloom::site {

namespace {

// The first entry with the name wins when a tag is repeated; without one the value is empty.
std::string metaValue(const keywords::PageAnalysis& page, std::string_view name)
{
    for (const auto& entry : page.metaTags.entries)
        if (entry.name == name)
            return entry.value;
    return {};
}

std::string codesOf(const audit::AuditResult& audit)
{
    std::vector<const audit::Finding*> findings;
    for (const audit::Finding& finding : audit.findings)
        findings.push_back(&finding);
    // Sorting pointers leaves the audit's findings in their own order. Findings w1, e1, w2 give
    // "e1 w1 w2": most severe first, and page order within a severity.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const audit::Finding* a, const audit::Finding* b) { return a->severity > b->severity; });
    std::string codes;
    for (const audit::Finding* finding : findings)
        codes += (codes.empty() ? "" : " ") + finding->code;
    return codes;
}

// The description measured as the audit measures it, and the head as the audit reads it.
void takeAuditedFacts(PageSummary& summary, const audit::AuditResult& audit)
{
    // A page without a description gets an empty one, which is then measured like any other.
    summary.description = audit.description.value_or("");
    const audit::TextWidth width = audit::measureForBand(audit::descriptionBand, summary.description);
    summary.descriptionChars = static_cast<std::int64_t>(width.characters);
    // Pixel widths are fractional and round to the nearest whole number, halves away from zero:
    // 512.5 becomes 513.
    summary.descriptionPixels = static_cast<std::int64_t>(std::lround(width.pixels));
    summary.canonical = audit.canonical;
    summary.lang = audit.lang;
    summary.h1 = audit.firstH1;
    summary.ogTitle = audit.ogTitle;
}

} // namespace

PageSummary summarise(const pipeline::Analysis& analysis, const std::string& fileName)
{
    const keywords::PageAnalysis& page = analysis.page();
    const text::Encoding& textEncoding = analysis.textEncoding();
    PageSummary summary;
    summary.file = text::fileNameToUtf8(fileName);
    summary.size = page.cache.length();
    summary.encoding = analysis.encoding().encoding.name();
    if (analysis.audit()) {
        takeAuditedTitle(summary, *analysis.audit());
    } else {
        // Without an audit the title comes from the page's decoder and must be converted to UTF-8
        // before it is measured.
        summary.title = text::toUtf8(page.decoder.pageTitle, textEncoding);
        const audit::TextWidth titleWidth = audit::measureForBand(audit::titleBand, summary.title);
        summary.titleChars = static_cast<std::int64_t>(titleWidth.characters);
        summary.titlePixels = static_cast<std::int64_t>(std::lround(titleWidth.pixels));
    }
    // This is the plain meta tag, with characters counted but no pixel width. When there is an
    // audit, scanPageBytes later replaces it through takeAuditedFacts.
    summary.description = text::toUtf8(metaValue(page, "description"), textEncoding);
    summary.descriptionChars = static_cast<std::int64_t>(text::countCharacters(summary.description));
    summary.wordCount = page.words.wordCount();
    summary.uniqueWordCount = page.words.distinctWordCount();
    summary.keywords = text::toUtf8(metaValue(page, "keywords"), textEncoding);
    // Readability can be present without a score; the summary's readability fields then keep their
    // defaults.
    if (const auto& readability = analysis.readability(); readability && readability->score) {
        summary.readability = *readability->score;
        summary.readabilityBand = readability->band;
    }
    return summary;
}

void countFindings(PageSummary& summary, const audit::AuditResult& audit)
{
    summary.codes = codesOf(audit);
    summary.errors = static_cast<std::int64_t>(audit.count(audit::Severity::Error));
    summary.warnings = static_cast<std::int64_t>(audit.count(audit::Severity::Warning));
    summary.notices = static_cast<std::int64_t>(audit.count(audit::Severity::Notice));
}

std::size_t heldBytesOf(const PageResult& result)
{
    const PageSummary& summary = result.summary;
    // An estimate from string lengths, not capacities, plus the fixed size of the result and of
    // each finding.
    std::size_t bytes = sizeof result + result.output.size() + summary.file.size() + summary.encoding.size() +
                        summary.title.size() + summary.description.size() + summary.keywords.size();
    for (const audit::Finding& finding : result.audit.findings)
        bytes += sizeof finding + finding.code.size() + finding.message.size() + finding.hint.size();
    return bytes;
}

PageResult scanOnePage(const PageEntry& entry, std::uint64_t sequence, const ScanSetup& setup,
                       const PageRenderer& render, AuditWithout without)
{
    // Only a regular file is a page: a pipe or a device would hang or never end.
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is still scanned. A path that fails
    // here gives a default result, without the read mark scanPageBytes sets.
    if (::stat(entry.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    std::optional<base::LoadedBytes> loaded = base::readPageFile(entry.path, base::PageReading::Read);
    if (!loaded)
        return {};
    return scanPageBytes(entry, std::move(*loaded), sequence, setup, render, without);
}

PageResult scanPageBytes(const PageEntry& entry, base::LoadedBytes bytes, std::uint64_t sequence,
                         const ScanSetup& setup, const PageRenderer& render, AuditWithout without)
{
    PageResult result;
    result.read = true;
    html::DocumentCache cache;
    cache.takePage(std::move(bytes), html::SpareBytes::AfterLoad);
    const pipeline::PageSettings* settings = &setup;
    pipeline::PageSettings audited;
    // An audit already in the setup is kept as it is. Otherwise, if the caller wants the standard
    // rules, the settings are copied and given a default audit, as the setup is shared and const.
    // The copy is declared outside this block because settings points to it until the analysis is
    // made.
    if (!setup.audit && without == AuditWithout::StandardRules) {
        audited = setup;
        audited.audit.emplace();
        settings = &audited;
    }
    const pipeline::Analysis analysis = pipeline::analysePage(cache, entry.path, *settings);
    result.summary = summarise(analysis, entry.path);
    result.summary.sequence = sequence;
    if (analysis.audit()) {
        // A copy, so that readability findings can be appended while the analysis stays unchanged.
        result.audit = *analysis.audit();
        // Readability asked for by name (check --readability) adds its findings after the audit's, as
        // for one page; through the report's preference it shows only in the report.
        if (setup.readability && analysis.readability())
            for (const audit::Finding& finding : analysis.readability()->findings)
                result.audit.findings.push_back(finding);
        // Both calls follow the appending above, so the codes take in the readability findings
        // too. The first replaces the description summarise took from the meta tag.
        takeAuditedFacts(result.summary, result.audit);
        countFindings(result.summary, result.audit);
    }
    // Rendering sees the final summary and findings. An empty renderer, such as the one a site
    // crawl passes to its analyser, leaves the output empty.
    if (render)
        result.output =
            render({entry, analysis.page(), result.summary, analysis.textEncoding(), result.audit, analysis});
    return result;
}

} // namespace keyloom::site
