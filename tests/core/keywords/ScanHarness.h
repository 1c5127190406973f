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
#include "words/FilterDictionary.h"
#include "words/WordTable.h"

#include "ScriptedPlatform.h"

#include <functional>
#include <string>

namespace keyloom::keywords {

// Everything a scan works on, as the application object holds it, with a page
// and filter words put in directly.
struct ScanHarness {
    testing::ScriptedPlatform platform;
    base::OptionFlags flags;
    html::DocumentCache cache;
    html::MetaTagTable metaTags;
    html::TagList tags;
    words::CharTables chars;
    html::Decoder decoder{cache, metaTags, tags, chars, flags, platform};
    words::WordTable words;
    words::FilterDictionary filters;
    KeywordTable keywords;
    PageReport report;
    ScanOutputs out;
    std::string additionalKeywords;
    std::string fileName = "/pages/page.html";
    std::string minMatchesText = " 1 Match";
    std::function<void()> onMetaRefresh;
    int metaRefreshes = 0;

    void loadPage(const std::string& page)
    {
        cache.setPage(page, 5);
        cache.File_Cache_Length = static_cast<std::int64_t>(page.size());
    }

    void setFilterWords(const std::string& boxText)
    {
        filters.WordFiltersPage_WordDictionary = boxText;
        filters.Resort_And_Removed_Doubles_From_Filter_Dictionary(platform);
    }

    void scan()
    {
        ScanContext context{cache,
                            metaTags,
                            decoder,
                            words,
                            filters,
                            keywords,
                            report,
                            flags,
                            platform,
                            additionalKeywords,
                            fileName,
                            minMatchesText,
                            out,
                            [this] {
                                ++metaRefreshes;
                                if (onMetaRefresh)
                                    onMetaRefresh();
                            }};
        Meta_Tag_KeyWord_Scan(context);
    }
};

} // namespace keyloom::keywords
