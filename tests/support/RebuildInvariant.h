#pragma once

#include "html/MetaTagTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::testing {

// The page with every tag span of the table removed the way the rebuild
// removes it (the tag and up to 33 white-space bytes after it); every other
// byte, a zero byte of the page included, is kept.
inline std::string keptBytes(const std::string& page, const html::MetaTagTable& table)
{
    const auto n = static_cast<std::int64_t>(page.size());
    std::vector<bool> removed(page.size(), false);
    for (const auto& entry : table.entries) {
        if (entry.startPos < 0 || entry.endPos < 0)
            continue;
        for (std::int64_t p = entry.startPos; p < entry.endPos && p < n; ++p)
            removed[static_cast<std::size_t>(p)] = true;
        for (std::int64_t p = entry.endPos; p <= entry.endPos + 32 && p < n; ++p) {
            const auto i = static_cast<std::size_t>(p);
            if (!removed[i] && static_cast<unsigned char>(page[i]) > 32)
                break;
            removed[i] = true;
        }
    }
    std::string kept;
    kept.reserve(page.size());
    for (std::size_t i = 0; i < page.size(); ++i)
        if (!removed[i])
            kept += page[i];
    return kept;
}

// True when `rebuilt` is `kept` with one contiguous block inserted that holds
// the new title element.
inline bool isKeptPlusOneBlock(const std::string& rebuilt, const std::string& kept)
{
    if (rebuilt.size() < kept.size())
        return false;
    const std::size_t blockLength = rebuilt.size() - kept.size();
    std::size_t k = 0;
    while (k < kept.size() && rebuilt[k] == kept[k])
        ++k;
    return rebuilt.compare(k + blockLength, std::string::npos, kept, k, std::string::npos) == 0 &&
           rebuilt.find("<TITLE>") != std::string::npos;
}

} // namespace keyloom::testing
