#pragma once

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
    std::string ScanKeyWords_KeyWordMatches_TextBox;
    std::string ScanKeyWords_KeyWordDensity_TextBox;
    std::string ScanKeyWords_DocumentWordCount_TextBox;
    std::string ScanKeyWords_StrippedHTMLDocument_TextBox;
    std::string Body_Word_Count_Label;
    std::string Body_Word_Count_label2;
    std::string ReportTextBox;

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
    std::string& Additional_Keywords_Text;
    const std::string& Current_File_Name;
    std::string_view minMatchesDropDownText; // text shown in KeyWords_MinKeyWordMatches_DropDown
    ScanOutputs& out;
    std::function<void()> refreshMetaFields; // refills the META fields, before the filter page
};

// The whole analysis of the page in the cache: decode, count the words, build
// and match the keyword list, fill the result texts and compose the report.
void Meta_Tag_KeyWord_Scan(ScanContext& context);

inline constexpr std::string_view kNoKeywordsWarning = "*** WARNING *** Document Has No Keywords";
inline constexpr std::string_view kTooManyKeywordsWarning = "*** WARNING *** Document Has OVER 20 Keywords";
inline constexpr std::string_view kKeywordLengthWarning = "*** WARNING *** KeyWORD total length exceed 256 Characters";
inline constexpr std::string_view kNoTitleMatchesWarning = "**** WARNING NO MATCHES *****";
inline constexpr std::string_view kRepeatedKeywordsError = "Keyword-Error-Repeated String";

} // namespace keyloom::keywords
