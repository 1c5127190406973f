#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::keywords {

// Counts the occurrences of one pattern in a text, overlapping ones included
// (after a hit at p the search goes on at p + 1). Plain substrings; exact
// bytes, or, case-insensitively, as if both sides were upper-cased (A-Z and
// a-z only). An empty pattern occurs nowhere.
//
// Where SSE2 is there, sixteen candidate positions are tested at once by their
// first and last byte, and only those get a full comparison, so the text is
// never copied; elsewhere the standard library's search is used.
class SubstringCounter {
public:
    explicit SubstringCounter(std::string_view pattern, bool caseInsensitive = false);

    std::int64_t count(std::string_view text) const;

private:
    std::int64_t countBySearch(std::string_view text) const;
    template <bool CaseInsensitive> std::int64_t countByBlocks(std::string_view text) const;

    std::string m_pattern; // upper-cased when case-insensitive
    bool m_caseInsensitive;
};

} // namespace keyloom::keywords
