#pragma once

#include <cstdint>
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
    // What appendAll hands its filler to store words with.
    class Adder {
    public:
        // The stored word, valid until the next append.
        std::string_view add(std::string_view word);
        // Stores the word with A-Z made a-z.
        std::string_view addLowerCase(std::string_view word);

    private:
        friend class WordList;
        explicit Adder(WordList& list) : m_list(list) {}
        std::string_view stored(std::size_t start);

        WordList& m_list;
    };

    void clear();
    // Room for `bytes` more word bytes and about `words` more words.
    void reserve(std::size_t bytes, std::size_t words);
    void append(std::string_view word);

    // Appends the words `fill(adder)` stores, then makes their upper-case
    // copies in one pass over the new bytes. Should `fill` throw, the list is
    // left as it was.
    template <class Fill>
    void appendAll(Fill&& fill);

    std::int64_t size() const { return static_cast<std::int64_t>(m_ends.size()); }
    // Entry i, or "" outside 0..size()-1.
    std::string_view word(std::int64_t i) const { return entry(m_bytes, i); }
    std::string_view upperWord(std::int64_t i) const { return entry(m_upper, i); }

private:
    std::string_view entry(const std::string& buffer, std::int64_t i) const
    {
        if (i < 0 || i >= size())
            return {};
        const auto index = static_cast<std::size_t>(i);
        const auto start = static_cast<std::size_t>(index == 0 ? 0 : m_ends[index - 1]);
        return std::string_view(buffer.data() + start, static_cast<std::size_t>(m_ends[index]) - start);
    }

    void catchUpUpper();
    void truncate(std::size_t words);

    std::string m_bytes;
    std::string m_upper;
    std::vector<std::int64_t> m_ends;
};

template <class Fill>
void WordList::appendAll(Fill&& fill)
{
    const std::size_t wordsBefore = m_ends.size();
    try {
        Adder adder(*this);
        fill(adder);
        catchUpUpper();
    } catch (...) {
        truncate(wordsBefore);
        throw;
    }
}

} // namespace keyloom::words
