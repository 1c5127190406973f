#pragma once

#include "html/DocumentCache.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::html {

// Assembles a rebuilt page from the cached page: the spans of removed tags are
// marked, and every unmarked byte (a zero byte of the page included) is copied
// out around the new block. The cache itself is never changed, and the spare
// bytes after the page are never copied.
class PageAssembler {
public:
    explicit PageAssembler(const DocumentCache& cache);

    // Removes the bytes start .. end - 1 and up to 33 white-space bytes (any
    // byte up to the space, zero included) from `end` on: the tag's line break.
    // Nothing when start or end is negative.
    void clearSpan(std::int64_t start, std::int64_t end);

    // When from < to, appends every byte at from .. to inclusive that was not
    // removed (positions past the page add nothing). Returns the output length.
    std::int64_t copySpan(std::int64_t from, std::int64_t to);

    // Appends text as it stands. Returns the output length.
    std::int64_t appendText(std::string_view text);

    const std::string& output() const { return m_output; }
    std::string takeOutput() { return std::move(m_output); }

private:
    std::string_view m_page; // the cache's page bytes (the cache outlives the assembler)
    std::vector<bool> m_removed;
    std::string m_output;
};

} // namespace keyloom::html
