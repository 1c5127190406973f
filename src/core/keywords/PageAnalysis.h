#pragma once

#include "base/OptionFlags.h"
#include "html/Decoder.h"
#include "html/DocumentCache.h"
#include "html/MetaTagTable.h"
#include "html/TagList.h"
#include "keywords/KeywordScan.h"
#include "keywords/KeywordTable.h"
#include "keywords/PageReport.h"
#include "words/CharTables.h"
#include "words/WordTable.h"

#include <memory>

namespace keyloom::keywords {

// One page and everything its analysis found: the bytes, the META values with
// their spans, the words, the keywords, the report and the result texts. Long
// commands fill a new one apart from the one the window shows and swap it in
// when they are done, so a cancelled command leaves the shown one untouched.
// The decoder reads the option flags the analysis was made with.
struct PageAnalysis {
    explicit PageAnalysis(const base::OptionFlags& optionFlags);
    PageAnalysis(const PageAnalysis&) = delete;
    // A copy of the page and what its head pass finds (the cache, the META
    // entries and the title) to decode anew with `optionFlags`; the rest is empty.
    static std::unique_ptr<PageAnalysis> copyHead(const PageAnalysis& other, const base::OptionFlags& optionFlags);
    // Takes over the page and the head pass's results of `draft`.
    void takeHead(PageAnalysis&& draft);
    PageAnalysis& operator=(const PageAnalysis&) = delete;

    base::OptionFlags flags;
    html::DocumentCache cache;
    html::MetaTagTable metaTags;
    html::TagList tags;
    words::CharTables chars;
    html::Decoder decoder;
    words::WordTable words;
    KeywordTable keywords;
    PageReport report;
    ScanOutputs outputs;
};

} // namespace keyloom::keywords
