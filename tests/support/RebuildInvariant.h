#pragma once

#include "html/MetaTagTable.h"

#include <cstdint>
#include <string>

namespace keyloom::testing {

// The page with every tag span of the table cleared the way the rebuild
// clears it (the tag and up to 33 white-space bytes after it), zero bytes dropped.
inline std::string keptBytes(const std::string& page, const html::MetaTagTable& table)
{
    std::string bytes = page;
    const auto n = static_cast<std::int64_t>(bytes.size());
    for (const auto& entry : table.entries) {
        if (entry.startPos < 0 || entry.endPos < 0)
            continue;
        for (std::int64_t p = entry.startPos; p < entry.endPos && p < n; ++p)
            bytes[static_cast<std::size_t>(p)] = '\0';
        for (std::int64_t p = entry.endPos; p <= entry.endPos + 32 && p < n; ++p) {
            if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(p)]) > 32)
                break;
            bytes[static_cast<std::size_t>(p)] = '\0';
        }
    }
    std::string kept;
    kept.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\0')
            kept += c;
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
