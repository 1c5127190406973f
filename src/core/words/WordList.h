#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// Every accepted word of the document in order, with an upper-case copy of
// each. Stored compactly: the words back to back in one byte buffer, their
// upper-case forms in a second buffer of the same layout, and one end offset
// per word shared by both. The upper-case buffer is therefore the upper-case
// form of the first one, byte for byte.
class WordList {
public:
    // What appendAll hands its filler to store words with. Words are mostly
    // short: one that lies well inside the source text is copied as a fixed
    // sixteen bytes into room kept past the end of the buffer, which costs
    // far less than a copy of its exact length.
    class Adder {
    public:
        // The stored word, valid until the next append.
        std::string_view add(std::string_view word) { return stored(copy(word), word.size()); }
        // Stores the word with A-Z made a-z.
        std::string_view addLowerCase(std::string_view word);

    private:
        friend class WordList;
        Adder(WordList& list, std::string_view source);

        // Where the word's bytes now start in the buffer.
        char* copy(std::string_view word)
        {
            const auto from = reinterpret_cast<std::uintptr_t>(word.data());
            const bool fixedCopyReadable =
                from >= m_sourceBegin && from < m_sourceEnd && m_sourceEnd - from >= kFixedCopy;
            WordList& list = m_list;
            if (word.size() <= kFixedCopy && fixedCopyReadable && list.m_used + kFixedCopy <= list.m_bytes.size()) {
                char* const to = list.m_bytes.data() + list.m_used;
                std::memcpy(to, word.data(), kFixedCopy);
                list.m_used += word.size();
                return to;
            }
            return copyExactly(word);
        }
        char* copyExactly(std::string_view word);

        std::string_view stored(const char* start, std::size_t length)
        {
            m_list.m_ends.push_back(static_cast<std::int64_t>(m_list.m_used));
            return std::string_view(start, length);
        }

        WordList& m_list;
        std::uintptr_t m_sourceBegin;
        std::uintptr_t m_sourceEnd;
    };

    void clear();
    // Room for `bytes` more word bytes and about `words` more words.
    void reserve(std::size_t bytes, std::size_t words);
    void append(std::string_view word);

    // Appends the words `fill(adder)` stores (pieces of `source`, for the
    // fast copy; others are taken too), then makes their upper-case copies in
    // one pass over the new bytes. Should `fill` throw, the list is left as it was.
    template <class Fill>
    void appendAll(std::string_view source, Fill&& fill);

    std::int64_t size() const { return static_cast<std::int64_t>(m_ends.size()); }
    // Entry i, or "" outside 0..size()-1.
    std::string_view word(std::int64_t i) const { return entry(m_bytes, i); }
    std::string_view upperWord(std::int64_t i) const { return entry(m_upper, i); }

private:
    static constexpr std::size_t kFixedCopy = 16;

    std::string_view entry(const std::string& buffer, std::int64_t i) const
    {
        if (i < 0 || i >= size())
            return {};
        const auto index = static_cast<std::size_t>(i);
        const auto start = static_cast<std::size_t>(index == 0 ? 0 : m_ends[index - 1]);
        return std::string_view(buffer.data() + start, static_cast<std::size_t>(m_ends[index]) - start);
    }

    bool holds(std::string_view word) const;
    void makeRoom(std::size_t length);
    void finishAppending();
    void truncate(std::size_t words);

    // Bytes 0 .. m_used-1 are the words; while appending, more follow as room.
    std::string m_bytes;
    std::size_t m_used = 0;
    std::string m_upper;
    std::vector<std::int64_t> m_ends;
};

template <class Fill>
void WordList::appendAll(std::string_view source, Fill&& fill)
{
    const std::size_t wordsBefore = m_ends.size();
    try {
        Adder adder(*this, source);
        fill(adder);
        finishAppending();
    } catch (...) {
        truncate(wordsBefore);
        throw;
    }
}

} // namespace keyloom::words
