#pragma once

#include <cstdint>
#include <string>

namespace keyloom::html {

// Position of the "<" of the last opening and closing tag of one section; -1
// when the latest pass met none.
struct Section {
    std::int64_t openPos = -1;
    std::int64_t closePos = -1;
};

// The page in memory: the bytes every scan reads (with zero bytes after the
// page), the same page as text, the scan cursor and the section positions.
struct DocumentCache {
    std::string File_Cache;             // positions 0..N-1 the page, then spare zero bytes
    std::int64_t File_Cache_Length = 0; // N
    std::int64_t cursor = 0;
    std::int64_t scanLimit = -1;
    std::string Html_Document_Text; // the page as last put into File_Cache

    Section htmlSection;
    Section headSection;
    Section bodySection;

    // Replaces the page: the cache holds `bytes` followed by `spare` zero bytes.
    void setPage(const std::string& bytes, std::size_t spare)
    {
        File_Cache.assign(bytes);
        File_Cache.append(spare, '\0');
        Html_Document_Text = bytes;
    }

    unsigned char byteAt(std::int64_t p) const
    {
        return static_cast<unsigned char>(File_Cache[static_cast<std::size_t>(p)]);
    }
};

} // namespace keyloom::html
