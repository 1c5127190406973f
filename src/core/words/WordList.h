#pragma once

#include "words/WordPool.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

namespace keyloom::words {

// Every accepted word of the document in order, with an upper-case copy of
// each. A document repeats its words: each distinct word is stored once in a
// pool, and the list is the sequence of pool ids, so a word costs one number
// however long it is and upper-casing is done once per distinct word.
class WordList {
public:
    void clear();
    // Room for about `words` more words.
    void reserve(std::size_t words) { m_ids.reserve(m_ids.size() + words); }
    void append(std::string_view word) { appendInterned(word); }
    // Appends the word; returns its pool id, and whether the pool just got it.
    WordPool::Interned appendInterned(std::string_view word)
    {
        const WordPool::Interned interned = m_pool.intern(word);
        if (interned.id > static_cast<std::int64_t>(kLastId))
            throw std::bad_alloc(); // more distinct words than a list entry can name
        m_ids.push_back(static_cast<Id>(interned.id));
        return interned;
    }

    std::int64_t size() const { return static_cast<std::int64_t>(m_ids.size()); }
    // Entry i, or "" outside 0..size()-1.
    std::string_view word(std::int64_t i) const { return inRange(i) ? m_pool.word(idAt(i)) : std::string_view(); }
    std::string_view upperWord(std::int64_t i) const
    {
        return inRange(i) ? m_pool.upperWord(idAt(i)) : std::string_view();
    }

    const WordPool& pool() const { return m_pool; }
    // A list entry: the pool id of its word. Four bytes, not eight: the list
    // has an entry for every word of the page.
    using Id = std::uint32_t;
    static constexpr Id kLastId = UINT32_MAX;

    // The pool id of every entry, in list order.
    const std::vector<Id>& ids() const { return m_ids; }

private:
    bool inRange(std::int64_t i) const { return i >= 0 && i < size(); }
    std::int64_t idAt(std::int64_t i) const { return m_ids[static_cast<std::size_t>(i)]; }

    WordPool m_pool;
    std::vector<Id> m_ids;
};

} // namespace keyloom::words
