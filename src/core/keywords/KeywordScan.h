#pragma once

#include "base/Progress.h"
#include "keywords/PercentageText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::html {
struct DocumentCache;
class MetaTagTable;
class Decoder;
} // namespace keyloom::html
namespace keyloom::words {
class WordTable;
class FilterDictionary;
} // namespace keyloom::words
namespace keyloom::base {
struct OptionFlags;
class Platform;
} // namespace keyloom::base

namespace keyloom::keywords {

class KeywordTable;
class PageReport;

// The texts a scan shows, by the control that shows them.
struct ScanOutputs {
    std::string keywordMatches;
    std::string keywordDensity;
    std::string wordCounts;
    std::string bodyText;
    std::string uniqueWordCountLabel;
    std::string wordCountLabel;
    std::string report;

    // The warning and error texts of the last report, in report order, each
    // without the figure it follows (for example
    // "*** WARNING *** Document Has No Keywords").
    std::vector<std::string> warnings;
};

// Everything one scan reads and writes; owned by the application object.
struct ScanContext {
    html::DocumentCache& cache;
    html::MetaTagTable& metaTags;
    html::Decoder& decoder;
    words::WordTable& words;
    words::FilterDictionary& filters;
    KeywordTable& keywords;
    PageReport& report;
    const base::OptionFlags& flags;
    base::Platform& platform;
    std::string& additionalKeywords;
    const std::string& fileName;
    std::string_view minMatchesDropDownText; // text shown in KeyWords_MinKeyWordMatches_DropDown
    ScanOutputs& out;
    std::function<void()> refreshMetaFields; // refills the META fields, before the filter page
    base::Progress& progress = base::noProgress();
};

// The whole analysis of the page in the cache: decode, count the words, build
// and match the keyword list, fill the result texts and compose the report.
// Progress: once at the start, then the decoder's reports over the page, and
// the end once everything is filled in. When `context.progress` cancels (throws
// base::Cancelled), the page bytes and the filter dictionary are untouched, but
// the report, the keyword and word tables, the META table, the decoder's texts
// and `context.out` may hold part of the scan: a caller that must keep the old
// results scans into fresh objects and swaps them in when the scan returns.
void scanPage(ScanContext& context);

inline constexpr std::string_view kNoKeywordsWarning = "*** WARNING *** Document Has No Keywords";
inline constexpr std::string_view kTooManyKeywordsWarning = "*** WARNING *** Document Has OVER 20 Keywords";
inline constexpr std::string_view kKeywordLengthWarning = "*** WARNING *** KeyWORD total length exceed 256 Characters";
inline constexpr std::string_view kNoTitleMatchesWarning = "**** WARNING NO MATCHES *****";
inline constexpr std::string_view kRepeatedKeywordsError = "Keyword-Error-Repeated String";

} // namespace keyloom::keywords
