#pragma once

#include "ScriptedProgress.h"
#include "base/OptionFlags.h"
#include "html/Decoder.h"
#include "html/DocumentCache.h"
#include "html/MetaTagTable.h"
#include "html/TagList.h"
#include "words/CharTables.h"

#include <string>

namespace keyloom::html::testing {

// Puts `bytes` into the cache as a file load does: one spare zero byte.
inline void loadPage(DocumentCache& cache, const std::string& bytes)
{
    cache.setPage(bytes, 1);
    cache.File_Cache_Length = static_cast<std::int64_t>(bytes.size());
    cache.File_Cache_Pos = 0;
    cache.File_Cache_Scan_Limit = cache.File_Cache_Length - 1;
}

// Everything a decoder works on, with the program's default options.
struct DecoderRig {
    DocumentCache cache;
    MetaTagTable table;
    TagList tags;
    words::CharTables chars;
    base::OptionFlags flags;
    keyloom::testing::ScriptedProgress progress;
    Decoder decoder{cache, table, tags, chars, flags};

    void decode(const std::string& page)
    {
        loadPage(cache, page);
        table.MetaTag_Table_Build();
        decoder.Page_Title_Text.clear();
        decoder.HTML_Decode_Document(progress);
    }

    void rescan(const std::string& page)
    {
        loadPage(cache, page);
        decoder.HTML_ReScan_Document(progress);
    }

    const MetaTagEntry& entry(std::string_view name) const
    {
        return table.entries[static_cast<std::size_t>(table.MetaTag_Index(name))];
    }
};

} // namespace keyloom::html::testing
