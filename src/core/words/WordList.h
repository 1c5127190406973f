#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// Every accepted word of the document in order, with an upper-case copy of
// each. Stored compactly: the words back to back in one byte buffer, their
// upper-case forms in a second buffer of the same layout, and one end offset
// per word shared by both.
class WordList {
public:
    void clear();
    void append(std::string_view word);

    std::int64_t size() const { return static_cast<std::int64_t>(m_ends.size()); }
    // Entry i, or "" outside 0..size()-1.
    std::string_view word(std::int64_t i) const { return entry(m_bytes, i); }
    std::string_view upperWord(std::int64_t i) const { return entry(m_upper, i); }

private:
    std::string_view entry(const std::string& buffer, std::int64_t i) const;

    std::string m_bytes;
    std::string m_upper;
    std::vector<std::int64_t> m_ends;
};

} // namespace keyloom::words
