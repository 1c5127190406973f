#pragma once

#include "audit/PageAudit.h"
#include "base/Progress.h"
#include "headtags/HeadTagReader.h"
#include "html/DocumentCache.h"
#include "keywords/PageAnalysis.h"
#include "pipeline/PageSettings.h"
#include "text/Detection.h"
#include "words/FilterDictionary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::pipeline {

// One page's analysis: its encoding (found once, with the user's choice
// applied), the classic decode, words, keywords and report, the filter words
// the scan used, the head tags and the audit when it was asked for. Made only
// by analysePage and read-only after: whoever keeps its parts takes them whole.
class Analysis {
public:
    struct Parts {
        text::Detection encoding;
        std::unique_ptr<keywords::PageAnalysis> page;
        words::FilterDictionary filters; // as the scan leaves them (the box rewritten)
        std::string userKeywords;        // as the scan leaves them (trimmed)
        std::optional<audit::AuditResult> audit;
        std::optional<readability::Readability> readability;
    };

    // The page's encoding, and the one the analysis holds its texts in.
    const text::Detection& encoding() const { return m_parts.encoding; }
    const text::Encoding& textEncoding() const { return m_textEncoding; }
    // False for an empty page: it is not scanned, its analysis holds only the page.
    bool scanned() const { return m_parts.page->cache.length() > 0; }
    const keywords::PageAnalysis& page() const { return *m_parts.page; }
    const words::FilterDictionary& filters() const { return m_parts.filters; }
    const std::string& userKeywords() const { return m_parts.userKeywords; }
    // The language whose common words were the filter words, or "".
    const std::string& filterLanguage() const { return m_parts.page->outputs.filterLanguage; }
    // The page's head tags, read in its encoding when first asked for (most
    // runs never ask). Not for two threads at once.
    const headtags::HeadTagScan& headTags() const;
    const std::optional<audit::AuditResult>& audit() const { return m_parts.audit; }
    const std::optional<readability::Readability>& readability() const { return m_parts.readability; }

    Parts take() && { return std::move(m_parts); }

private:
    friend Analysis analysePage(const html::DocumentCache&, std::string_view, const PageSettings&, base::Progress&);
    Analysis(Parts parts, text::Encoding textEncoding)
        : m_parts(std::move(parts)), m_textEncoding(std::move(textEncoding))
    {
    }

    Parts m_parts;
    text::Encoding m_textEncoding;
    mutable std::optional<headtags::HeadTagScan> m_headTags;
};

// The one analysis of a page, whichever way it was named (alone, in a folder,
// in a list, from standard input, in the window). `fileName` is what the
// report names. When `progress` cancels (throws base::Cancelled), nothing
// outside the analysis being made has changed.
Analysis analysePage(const html::DocumentCache& page, std::string_view fileName, const PageSettings& settings,
                     base::Progress& progress = base::noProgress());

// The page's audit in its encoding, as its analysis runs it: the one audit
// entry, for an analysis and for a page audited again (a new focus keyphrase)
// or alone (the command line's check).
audit::AuditResult auditPage(const html::DocumentCache& page, std::string_view fileName, const text::Encoding& encoding,
                             const AuditRequest& request, base::Progress& progress = base::noProgress());

} // namespace keyloom::pipeline
