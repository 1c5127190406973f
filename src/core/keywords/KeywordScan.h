#pragma once

#include "base/LazyText.h"
#include "base/Progress.h"
#include "keywords/PercentageText.h"
#include "text/Detection.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {
class FilterDictionary;
} // namespace keyloom::words

namespace keyloom::keywords {

// The texts a scan shows, by the control that shows them.
struct ScanOutputs {
    std::string keywordMatches;
    std::string keywordDensity;
    std::string wordCounts;
    base::LazyText bodyText; // made when first read
    std::string uniqueWordCountLabel;
    std::string wordCountLabel;
    base::LazyText report;      // the page report's text, copied when first read
    std::string filterLanguage; // as ScanContext::filterLanguage

    // The warning and error texts of the last report, in report order, each
    // without the figure it follows (for example
    // "*** WARNING *** Document Has No Keywords").
    std::vector<std::string> warnings;
};

struct PageAnalysis;

// What one scan works on besides the page and its analysis: the filter words
// (their box text is rewritten from the word array), the user's own keywords
// (trimmed) and the texts of the controls the report names.
struct ScanContext {
    PageAnalysis& page;
    words::FilterDictionary& filters;
    std::string& userKeywords;
    std::string_view fileName;
    std::string_view minMatchesText;         // text shown in KeyWords_MinKeyWordMatches_DropDown
    std::function<void()> refreshMetaFields; // refills the META fields, before the filter page
    base::Progress& progress = base::noProgress();
    // The language whose common words are the filter words (Unicode Words), or empty.
    std::string_view filterLanguage = {};
    // The page's encoding as its load found it (or the user chose it); none:
    // the scan finds it once itself.
    const text::Detection* pageEncoding = nullptr;
};

// The whole analysis of the page in the cache: decode, count the words, build
// and match the keyword list, fill the result texts and compose the report.
// Progress: once at the start, then the decoder's reports over the page, and
// the end once everything is filled in. When `context.progress` cancels (throws
// base::Cancelled), the page bytes and the filter dictionary are untouched, but
// the page's analysis may hold part of the scan: a caller that must keep the old
// results scans into fresh objects and swaps them in when the scan returns.
void scanPage(ScanContext& context);

inline constexpr std::string_view kNoKeywordsWarning = "*** WARNING *** Document Has No Keywords";
inline constexpr std::string_view kTooManyKeywordsWarning = "*** WARNING *** Document Has OVER 20 Keywords";
inline constexpr std::string_view kKeywordLengthWarning = "*** WARNING *** KeyWORD total length exceed 256 Characters";
inline constexpr std::string_view kNoTitleMatchesWarning = "**** WARNING NO MATCHES *****";
inline constexpr std::string_view kRepeatedKeywordsError = "Keyword-Error-Repeated String";

} // namespace keyloom::keywords
