#pragma once

#include "audit/AuditRules.h"
#include "audit/PageAudit.h"
#include "base/OptionFlags.h"
#include "base/Progress.h"
#include "html/DocumentCache.h"
#include "readability/Readability.h"
#include "text/Encoding.h"
#include "words/FilterDictionary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace keyloom::pipeline {

// The audit a page's analysis includes: its rules, the focus keyphrase and the
// time an expires date is compared with.
struct AuditRequest {
    audit::AuditRules rules;
    std::string focus;
    std::int64_t nowSeconds = 0;
    // Runs the audit of the page in its encoding, its parse shown to the
    // visitor (which may be empty); none: the analysis audits it itself. The
    // window gives one that lets a cancel leave a long parse behind, so the
    // visitor it is handed owns everything it reads.
    using Runner = std::function<audit::AuditResult(const html::DocumentCache&, const text::Encoding&,
                                                    const audit::TreeVisitor&, base::Progress&)>;
    Runner run;
    audit::TreeVisitor visitTree = {}; // none: the parse is the audit's alone
};

// Everything a page's analysis depends on besides the page: one value, taken
// once, so that every page of a run (and every way of naming a page) is
// analysed alike.
struct PageSettings {
    base::OptionFlags flags;
    words::FilterDictionary filters;
    std::string additionalKeywords;
    std::string minMatchesText; // the text shown in KeyWords_MinKeyWordMatches_DropDown
    // The folder of the languages' common-word lists ("<data>/dictionary/languages"); "" for none.
    std::string languageListFolder;
    // A dictionary file was named for the run (--dictionary): its words are the
    // filter words whatever the page's language, even when it holds none.
    bool dictionaryNamed = false;
    // The audit, when the analysis is to include it.
    std::optional<AuditRequest> audit;
    // Readability, when the analysis is to include it (Include Readability In
    // Report asks for it too, with these settings or the defaults).
    std::optional<readability::ReadabilitySettings> readability;
    // The folder of readability's word lists ("<data>/readability"), for settings that name none.
    std::string readabilityFolder;
};

} // namespace keyloom::pipeline
