#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::keywords {

// Counts the occurrences of one pattern in a text, overlapping ones included
// (after a hit at p the search goes on at p + 1). Exact bytes, plain
// substrings. An empty pattern occurs nowhere.
//
// Where SSE2 is there, sixteen candidate positions are tested at once by their
// first and last byte, and only those get a full comparison; elsewhere the
// standard library's search is used.
class SubstringCounter {
public:
    explicit SubstringCounter(std::string_view pattern) : m_pattern(pattern) {}

    std::int64_t count(std::string_view text) const;

private:
    std::int64_t countBySearch(std::string_view text) const;
    std::int64_t countByBlocks(std::string_view text) const;

    std::string m_pattern;
};

} // namespace keyloom::keywords
