#pragma once

#include "html/DocumentCache.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::html {

// Assembles a rebuilt page from a working copy of the cached page: tags are
// cleared (zeroed) in the copy, and the kept bytes are copied out around the
// new block with every zero byte dropped. The cache itself is never changed.
class PageAssembler {
public:
    explicit PageAssembler(const DocumentCache& cache);

    // Zeroes the bytes start .. end - 1 and up to 33 white-space bytes from
    // `end` on (the tag's line break). Nothing when start or end is negative.
    void clearSpan(std::int64_t start, std::int64_t end);

    // When from < to, appends every non-zero byte at from .. to inclusive
    // (positions past the page count as zero). Returns the output length.
    std::int64_t copySpan(std::int64_t from, std::int64_t to);

    // Appends text as it stands. Returns the output length.
    std::int64_t appendText(std::string_view text);

    const std::string& output() const { return m_output; }
    std::string takeOutput() { return std::move(m_output); }

private:
    std::string m_page; // the working copy: page bytes only, no spare bytes
    std::string m_output;
};

} // namespace keyloom::html
