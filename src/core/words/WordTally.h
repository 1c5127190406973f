#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// The distinct words of a text, each with its tally, in order of first sight.
//
// Built for counting millions of words: the hash slots hold only entry
// numbers (small enough to stay in cache), and each entry holds everything a
// lookup needs (the hash, a short word's bytes packed into one number, the
// tally), so a lookup reads one slot and one entry. Open addressing with
// linear probing, at most half full.
class WordTally {
public:
    struct Tally {
        std::int64_t count = 0;
        bool counted = true;   // false: the word is met but never counted
    };
    struct Found {
        Tally& tally;
        bool added;   // the word was new: its tally is fresh
    };

    void clear();

    // The word's tally, a fresh one when the word is new.
    Found find(std::string_view word);

    std::int64_t size() const { return static_cast<std::int64_t>(m_entries.size()); }
    // Entry i (0 .. size()-1) in order of first sight.
    std::string_view word(std::int64_t i) const;
    const Tally& tally(std::int64_t i) const { return m_entries[static_cast<std::size_t>(i)].tally; }

private:
    static constexpr std::size_t kShortWord = 8;

    struct Entry {
        std::uint64_t hash;
        std::uint64_t packed;   // a short word's bytes, else 0
        std::size_t start;      // the word's bytes in m_bytes
        std::size_t length;
        Tally tally;
    };

    bool holds(const Entry& entry, std::string_view word, std::uint64_t hash, std::uint64_t packed) const;
    void grow();

    std::string m_bytes;
    std::vector<Entry> m_entries;
    std::vector<std::int64_t> m_slots;   // entry number, or -1 for an empty slot
};

} // namespace keyloom::words
