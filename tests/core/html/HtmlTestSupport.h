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
    cache.setPage(bytes);
    cache.cursor = 0;
    cache.scanLimit = cache.length() - 1;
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
        table.resetEntries();
        decoder.pageTitle.clear();
        decoder.decodePage(progress);
    }

    void rescan(const std::string& page)
    {
        loadPage(cache, page);
        decoder.rescanPage(progress);
    }

    const MetaTagEntry& entry(std::string_view name) const
    {
        return table.entries[static_cast<std::size_t>(table.indexOf(name))];
    }
};

} // namespace keyloom::html::testing
