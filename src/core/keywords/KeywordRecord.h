#pragma once

#include <cstdint>
#include <string>

namespace keyloom::keywords {

// One keyword of the page with what matching found for it. The record moves as
// one unit whenever the list is compacted or reordered.
struct KeywordRecord {
    std::string text;              // as added: spaces trimmed, case kept
    std::int64_t bodyMatches = 0;  // occurrences in the page (body count)
    std::int64_t titleMatches = 0; // occurrences in the title
};

} // namespace keyloom::keywords
