#pragma once

#include "words/WordHash.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// The distinct words of a document, each stored once with its upper-case
// form and numbered 0, 1, 2, ... in order of first sight.
//
// Built for looking up millions of words: a hash slot holds the word's hash
// and id, so probing past other words reads slots only; the entry then holds
// what confirms the match (the length, a short word's bytes packed into two
// numbers), so a lookup reads no more than its slots and one entry. Open
// addressing with linear probing, at most half full.
//
// WordHashIndex is the other table: it indexes strings that their owner keeps.
// bench/wordhash_bench runs both on both jobs: counting a page's words here is
// about twice as fast, indexing kept strings there copies nothing.
class WordPool {
public:
    struct Interned {
        std::int64_t id;
        bool added; // the word was new and has just been given `id`
    };

    void clear();

    // The word's id, giving it the next id when it is new.
    Interned intern(std::string_view word);

    std::int64_t size() const { return static_cast<std::int64_t>(m_entries.size()); }
    // Word `id` (0 .. size()-1); views stay valid until the next new word.
    std::string_view word(std::int64_t id) const { return bytesOf(m_bytes, id); }
    std::string_view upperWord(std::int64_t id) const { return bytesOf(m_upper, id); }

private:
    using Packed = WordHash::Packed;

    struct Entry {
        Packed packed;
        std::size_t start; // the word's place in m_bytes and m_upper
        std::size_t length;
    };
    struct Slot {
        std::uint64_t hash = 0;
        std::int64_t id = -1; // -1: empty
    };

    std::string_view bytesOf(const std::string& buffer, std::int64_t id) const
    {
        const Entry& entry = m_entries[static_cast<std::size_t>(id)];
        return std::string_view(buffer.data() + entry.start, entry.length);
    }
    bool holds(const Entry& entry, std::string_view word, const Packed& packed) const
    {
        if (entry.length != word.size() || !(entry.packed == packed))
            return false;
        return word.size() <= WordHash::kPackedLength || holdsLong(entry, word);
    }
    bool holdsLong(const Entry& entry, std::string_view word) const;
    void add(std::string_view word, const Packed& packed);
    void grow();

    std::string m_bytes;
    std::string m_upper;
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
};

} // namespace keyloom::words
