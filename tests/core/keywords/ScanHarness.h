/*
 * Bundles the state a scan needs, so that tests can set it up, run scanPage and look at the
 * results in one place. The order of calls is to set flags, keywords and filter words, load a page
 * and then scan; the state stays in place for further scans.
 */
#pragma once

#include "base/OptionFlags.h"
#include "keywords/PageAnalysis.h"
#include "words/CharTables.h"
#include "words/FilterDictionary.h"
#include "words/WordTable.h"

#include "ScriptedPlatform.h"
#include "ScriptedProgress.h"

#include <functional>
#include <string>

namespace keyloom::keywords {

// Everything a scan works on, as the application object holds it, with a page
// and filter words put in directly.
struct ScanHarness {
    testing::ScriptedPlatform platform;
    testing::ScriptedProgress progress;
    PageAnalysis page{base::OptionFlags{}};
    // This and the other references are short names for parts of page, which must be declared
    // before them because members are initialised in order.
    base::OptionFlags& flags = page.flags;
    html::DocumentCache& cache = page.cache;
    html::MetaTagTable& metaTags = page.metaTags;
    html::Decoder& decoder = page.decoder;
    words::WordTable& words = page.words;
    words::FilterDictionary filters;
    KeywordTable& keywords = page.keywords;
    PageReport& report = page.report;
    ScanOutputs& out = page.outputs;
    std::string additionalKeywords;
    std::string fileName = "/pages/page.html";
    std::string minMatchesText = " 1 Match";
    std::function<void()> onMetaRefresh;
    int metaRefreshes = 0;

    void loadPage(const std::string& page) { cache.setPage(page, html::SpareBytes::AfterEdit); }

    void setFilterWords(const std::string& boxText)
    {
        filters.boxText = boxText;
        // Brings the dictionary in line with the new box text; setting boxText alone leaves its
        // words as they were.
        filters.resort();
    }

    void scan()
    {
        // Built anew for each scan from the current members. The scan writes the trimmed text back
        // to additionalKeywords.
        ScanContext context{page,
                            filters,
                            additionalKeywords,
                            fileName,
                            minMatchesText,
                            [this] {
                                ++metaRefreshes;
                                if (onMetaRefresh)
                                    onMetaRefresh();
                            },
                            progress};
        scanPage(context);
    }
};

} // namespace keyloom::keywords
