#include "pipeline/PageAnalyser.h"

#include "audit/AuditFormats.h"
#include "base/ByteText.h"
#include "keywords/KeywordScan.h"
#include "keywords/PageReport.h"
#include "pipeline/LanguageDictionary.h"
#include "readability/ReadabilityReport.h"
#include "text/Conversion.h"

namespace keyloom::pipeline {

namespace {

// The audit's block after the report's last line: one report, whichever of
// its texts is read.
void appendAudit(keywords::PageAnalysis& analysis, const audit::AuditResult& result)
{
    keywords::PageReport& report = analysis.report;
    report.addLine("");
    report.addLine("");
    report.addSectionBreak("Page Audit");
    report.addLine("");
    report.addText(audit::auditReportBlock(result, base::kCrLf));
    analysis.outputs.report.makeWith([&report] { return report.text(); });
}

// The Readability section after the report's last line (and after the audit's).
void appendReadability(keywords::PageAnalysis& analysis, const readability::Readability& result)
{
    keywords::PageReport& report = analysis.report;
    report.addLine("");
    report.addLine("");
    report.addSectionBreak("Readability");
    report.addLine("");
    report.addText(readability::readabilityReportBlock(result, base::kCrLf));
    analysis.outputs.report.makeWith([&report] { return report.text(); });
}

} // namespace

namespace {

audit::AuditResult auditVisited(const html::DocumentCache& page, std::string_view fileName,
                                const text::Encoding& encoding, const AuditRequest& request,
                                const audit::TreeVisitor& visitTree, base::Progress& progress)
{
    if (request.run)
        return request.run(page, encoding, visitTree, progress);
    return audit::auditPageBytes({page.text(), encoding, fileName, request.focus, request.nowSeconds, &visitTree},
                                 request.rules);
}

} // namespace

audit::AuditResult auditPage(const html::DocumentCache& page, std::string_view fileName, const text::Encoding& encoding,
                             const AuditRequest& request, base::Progress& progress)
{
    return auditVisited(page, fileName, encoding, request, request.visitTree, progress);
}

const headtags::HeadTagScan& Analysis::headTags() const
{
    if (!m_headTags)
        m_headTags = headtags::readHeadTags(m_parts.page->cache.text(), m_parts.encoding.encoding);
    return *m_headTags;
}

Analysis analysePage(const html::DocumentCache& page, std::string_view fileName, const PageSettings& settings,
                     base::Progress& progress)
{
    Analysis::Parts parts;
    parts.page = std::make_unique<keywords::PageAnalysis>(settings.flags);
    parts.page->cache = page;
    const std::string_view bytes = page.text();
    // Found once here; every step below is handed it.
    parts.encoding = text::pageEncoding(bytes, settings.flags.pageEncoding);
    text::Encoding textEncoding = text::analysisEncoding(parts.encoding.encoding, settings.flags.unicodeWords);
    parts.filters = settings.filters;
    parts.userKeywords = settings.additionalKeywords;
    keywords::PageAnalysis& analysis = *parts.page;
    // An empty page is not scanned: there is nothing to decode or count.
    if (!bytes.empty()) {
        const std::string language = useLanguageDictionary(bytes, textEncoding, settings, parts.filters);
        keywords::ScanContext context{
            analysis, parts.filters, parts.userKeywords, fileName,       settings.minMatchesText,
            nullptr,  progress,      language,           &parts.encoding};
        keywords::scanPage(context);
    }
    const bool readabilityAsked = !bytes.empty() && (settings.readability || settings.flags.includeReadabilityInReport);
    readability::ReadabilitySettings asked = settings.readability.value_or(readability::ReadabilitySettings{});
    if (asked.dataFolder.empty())
        asked.dataFolder = settings.readabilityFolder;
    if (settings.audit) {
        // Readability reads the audit's parse: the page is parsed once for both.
        // A run may leave its audit behind when cancelled, so readability there
        // is cancelled by a flag of its own, never by `progress`.
        std::shared_ptr<readability::SharedReadability> beside;
        if (readabilityAsked) {
            beside = std::make_shared<readability::SharedReadability>(asked);
            beside->settings.progress = settings.audit->run ? &beside->cancel : &progress;
        }
        const audit::TreeVisitor visitTree =
            beside ? readability::bothVisitors(settings.audit->visitTree, readability::readabilityVisitor(beside))
                   : settings.audit->visitTree;
        try {
            parts.audit =
                auditVisited(analysis.cache, fileName, parts.encoding.encoding, *settings.audit, visitTree, progress);
        } catch (...) {
            if (beside) // stops readability in an audit left running
                beside->cancel.cancel();
            throw;
        }
        if (beside)
            parts.readability = std::move(beside->found);
        progress.step(1, 1);
        if (!bytes.empty() && settings.flags.includeAuditInReport)
            appendAudit(analysis, *parts.audit);
    }
    if (readabilityAsked) {
        if (!parts.readability) {       // no audit, or one whose parse was shown to no visitor
            asked.progress = &progress; // a cancelled scan stops readability between blocks
            parts.readability = readability::analyseReadability(text::toUtf8(bytes, parts.encoding.encoding), asked);
        }
        if (settings.flags.includeReadabilityInReport)
            appendReadability(analysis, *parts.readability);
    }
    return Analysis(std::move(parts), std::move(textEncoding));
}

} // namespace keyloom::pipeline
