#pragma once

#include <cstdint>
#include <string>

namespace keyloom::keywords {

// One keyword of the page with what matching found for it. The record moves as
// one unit whenever the list is compacted or reordered.
struct KeywordRecord {
    std::string Page_KeyWords;                   // as added: spaces trimmed, case kept
    std::int64_t Page_KeyWord_Matches = 0;       // occurrences in the page (body count)
    std::int64_t Page_KeyWord_Title_Matches = 0; // occurrences in the title
};

} // namespace keyloom::keywords
