#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// A hash index over a vector of distinct strings kept by its owner: it maps a
// text to the position of the equal string in that vector. The index stores
// positions and hashes only, so the owner's strings are never copied. Open
// addressing with linear probing, at most half full.
//
// WordPool is the other table: it owns its words and counts a page's words
// faster. bench/wordhash_bench runs both on both jobs: indexing kept strings
// here is faster and copies nothing, which a table owning its words cannot do.
class WordHashIndex {
public:
    void clear();

    // Position of the string equal to `word` in `words`, or -1.
    std::int64_t find(std::string_view word, const std::vector<std::string>& words) const;

    // Position of the string equal to `word`; when there is none, records
    // `newPosition` for it and returns -1. The caller then stores `word` at
    // `newPosition` before the next call.
    std::int64_t findOrAdd(std::string_view word, std::int64_t newPosition, const std::vector<std::string>& words);

    std::int64_t size() const { return m_size; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::int64_t position = -1;
    };

    static std::uint64_t hashOf(std::string_view word);
    std::size_t slotFor(std::string_view word, std::uint64_t hash, const std::vector<std::string>& words) const;
    void grow();

    std::vector<Slot> m_slots;
    std::int64_t m_size = 0;
};

} // namespace keyloom::words
