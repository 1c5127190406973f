#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// The distinct words of a document, each stored once with its upper-case
// form and numbered 0, 1, 2, ... in order of first sight.
//
// Built for looking up millions of words: the hash slots hold only entry
// numbers (small enough to stay in cache), and each entry holds what a lookup
// compares (the hash, the length, a short word's bytes packed into two
// numbers), so a lookup reads one slot and one entry. Open addressing with
// linear probing, at most half full.
class WordPool {
public:
    struct Interned {
        std::int64_t id;
        bool added;   // the word was new and has just been given `id`
    };

    void clear();

    // The word's id, giving it the next id when it is new.
    Interned intern(std::string_view word);

    std::int64_t size() const { return static_cast<std::int64_t>(m_entries.size()); }
    // Word `id` (0 .. size()-1); views stay valid until the next new word.
    std::string_view word(std::int64_t id) const { return bytesOf(m_bytes, id); }
    std::string_view upperWord(std::int64_t id) const { return bytesOf(m_upper, id); }

private:
    static constexpr std::size_t kShortWord = 16;

    // A word of up to 16 bytes exactly, given its length: its first and its
    // last (up to) eight bytes. Zero for longer words.
    struct Packed {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        bool operator==(const Packed&) const = default;
    };

    struct Entry {
        std::uint64_t hash;
        Packed packed;
        std::size_t start;   // the word's place in m_bytes and m_upper
        std::size_t length;
    };

    static Packed pack(std::string_view word);

    std::string_view bytesOf(const std::string& buffer, std::int64_t id) const
    {
        const Entry& entry = m_entries[static_cast<std::size_t>(id)];
        return std::string_view(buffer.data() + entry.start, entry.length);
    }
    bool holds(const Entry& entry, std::string_view word, std::uint64_t hash, const Packed& packed) const
    {
        if (entry.hash != hash || entry.length != word.size() || !(entry.packed == packed))
            return false;
        return word.size() <= kShortWord || holdsLong(entry, word);
    }
    bool holdsLong(const Entry& entry, std::string_view word) const;
    void add(std::string_view word, std::uint64_t hash, const Packed& packed);
    void grow();

    std::string m_bytes;
    std::string m_upper;
    std::vector<Entry> m_entries;
    std::vector<std::int64_t> m_slots;   // entry number, or -1 for an empty slot
};

} // namespace keyloom::words
