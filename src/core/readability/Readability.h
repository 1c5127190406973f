#pragma once

// How readable a page's text is in its language: the score of the language's
// formula, and the checks on sentences, paragraphs, passive voice, transitions,
// sentence starts and subheadings, as findings with positions like the audit's.

#include "audit/AuditRules.h"
#include "audit/Finding.h"
#include "audit/PageAudit.h"
#include "base/Progress.h"
#include "readability/Formulas.h"
#include "readability/Passages.h"
#include "readability/Syllables.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::readability {

struct ReadabilitySettings {
    std::string language;   // overrides the page's <html lang> when not ""
    std::string dataFolder; // the word lists ("<data>/readability")
    std::string hyphenationFolder = kSystemHyphenationFolder;
    audit::AuditRules rules; // severities and thresholds
    // Keep the text's words and its passages (the window shows where they are).
    bool keepPassages = false;
    // Asked between blocks of text: when it cancels, the analysis stops with
    // base::Cancelled and gives no figures. None: never cancelled.
    const base::Progress* progress = nullptr;
};

struct Readability {
    std::string language; // "" when neither the page nor the settings name one
    std::string formula;  // "" for a language without one
    // None without a formula, without text, or without the language's hyphenation
    // patterns for a formula that counts syllables.
    std::optional<double> score;
    std::string band;
    bool hyphenation = false; // the language's patterns were found
    TextCounts counts;
    double longSentenceShare = 0; // percent of sentences
    double passiveShare = 0;
    double transitionShare = 0;
    std::vector<audit::Finding> findings;
    // Only with ReadabilitySettings::keepPassages.
    ReadablePassages passages;
};

// The page in UTF-8.
Readability analyseReadability(std::string_view utf8Page, const ReadabilitySettings& settings);
// The same from the page's parse, made once for the audit and readability both.
Readability analyseReadability(std::string_view utf8Page, const audit::PageTree& tree,
                               const ReadabilitySettings& settings);

// A visitor of the audit's parse that makes the page's readability into `found`
// (the audit's UTF-8 page and its parse). `settings` and `found` outlive the audit.
audit::TreeVisitor readabilityVisitor(const ReadabilitySettings& settings, std::optional<Readability>& found);

// Readability from the audit's parse held by its visitor and by whoever reads
// the result alike, for an audit that may outlive the one who asked for it (a
// job a cancel leaves running): the visitor reads nothing else. Point
// `settings.progress` at `cancel` (or at a progress outliving the audit).
struct SharedReadability {
    explicit SharedReadability(ReadabilitySettings asked) : settings(std::move(asked)) {}
    ReadabilitySettings settings;
    base::CancelToken cancel;
    std::optional<Readability> found;
};
audit::TreeVisitor readabilityVisitor(std::shared_ptr<SharedReadability> shared);

// Both visitors, `first` first; either may be empty.
audit::TreeVisitor bothVisitors(audit::TreeVisitor first, audit::TreeVisitor second);

// The ten languages readability has formulas for.
inline constexpr std::string_view kReadabilityLanguages[] = {"en", "de", "fr", "es", "it",
                                                             "nl", "pt", "ru", "pl", "sv"};

} // namespace keyloom::readability
