#include "site/PageScan.h"

#include "audit/LengthBands.h"
#include "base/FileIO.h"

#include "keywords/KeywordScan.h"
#include "site/SiteChecks.h"
#include "text/Conversion.h"
#include <cmath>
#include <sys/stat.h>

namespace keyloom::site {

namespace {

std::string metaValue(const keywords::PageAnalysis& page, std::string_view name)
{
    for (const auto& entry : page.metaTags.entries)
        if (entry.name == name)
            return entry.value;
    return {};
}

} // namespace

PageSummary summarise(const keywords::PageAnalysis& page, const std::string& fileName,
                      const text::Detection& pageEncoding, const text::Encoding& textEncoding)
{
    PageSummary summary;
    summary.file = text::isValidUtf8(fileName) ? fileName : text::toUtf8(fileName, text::Encoding::windows1252());
    summary.size = page.cache.length();
    summary.encoding = pageEncoding.encoding.name();
    summary.title = text::toUtf8(page.decoder.pageTitle, textEncoding);
    const audit::TextWidth titleWidth = audit::measureForBand(audit::titleBand, summary.title);
    summary.titleChars = static_cast<std::int64_t>(titleWidth.characters);
    summary.titlePixels = static_cast<std::int64_t>(std::lround(titleWidth.pixels));
    summary.description = text::toUtf8(metaValue(page, "description"), textEncoding);
    summary.descriptionChars = static_cast<std::int64_t>(text::countCharacters(summary.description));
    summary.wordCount = page.words.wordCount();
    summary.uniqueWordCount = page.words.distinctWordCount();
    summary.keywords = text::toUtf8(metaValue(page, "keywords"), textEncoding);
    return summary;
}

PageResult scanOnePage(const PageEntry& entry, std::uint64_t sequence, const ScanSetup& setup,
                       const PageRenderer& render)
{
    PageResult result;
    // Only a regular file is a page: a pipe or a device would hang or never end.
    struct stat info {};
    if (::stat(entry.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return result;
    std::optional<base::LoadedBytes> loaded = base::readPageFile(entry.path, base::PageReading::Read);
    if (!loaded)
        return result;
    result.read = true;
    keywords::PageAnalysis page(setup.flags);
    page.cache.takePage(std::move(*loaded), html::SpareBytes::AfterLoad);
    // The page's own bytes: the scan puts them back when it reads a converted form.
    const std::shared_ptr<const base::LoadedBytes> held = page.cache.sharedBytes();
    const std::string_view bytes = held->view().substr(0, static_cast<std::size_t>(page.cache.length()));
    if (!bytes.empty()) {
        words::FilterDictionary filters = setup.filters;
        std::string additionalKeywords = setup.additionalKeywords;
        keywords::ScanContext context{page, filters, additionalKeywords, entry.path, setup.minMatchesText, nullptr};
        keywords::scanPage(context);
    }
    const text::Detection pageEncoding = text::pageEncoding(bytes, setup.flags.pageEncoding);
    const text::Encoding textEncoding = text::analysisEncoding(pageEncoding.encoding, setup.flags.unicodeWords);
    result.summary = summarise(page, entry.path, pageEncoding, textEncoding);
    result.summary.sequence = sequence;
    result.audit = audit::auditPageBytes({bytes, pageEncoding.encoding, entry.path, setup.focus, setup.nowSeconds},
                                         setup.auditRules);
    takeAuditedTitle(result.summary, result.audit);
    result.summary.errors = static_cast<std::int64_t>(result.audit.count(audit::Severity::Error));
    result.summary.warnings = static_cast<std::int64_t>(result.audit.count(audit::Severity::Warning));
    result.summary.notices = static_cast<std::int64_t>(result.audit.count(audit::Severity::Notice));
    if (render)
        result.output = render({entry, page, result.summary, textEncoding, result.audit});
    return result;
}

} // namespace keyloom::site
