#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// The distinct words met so far, numbered 0, 1, 2, ... in order of first
// sight. Each word is stored once, back to back in one buffer, so looking a
// word up touches only this small pool and never the text it came from.
// Open addressing with linear probing, at most half full.
class DistinctWords {
public:
    struct Lookup {
        std::int64_t number;
        bool added;   // the word was new and has just been given `number`
    };

    void clear();

    // The word's number, giving it the next number when it is new.
    Lookup add(std::string_view word);

    std::int64_t size() const { return static_cast<std::int64_t>(m_spans.size()); }
    std::string_view word(std::int64_t number) const
    {
        const Span& span = m_spans[static_cast<std::size_t>(number)];
        return std::string_view(m_bytes).substr(span.start, span.length);
    }

private:
    struct Span {
        std::size_t start;
        std::size_t length;
    };
    struct Slot {
        std::uint64_t hash = 0;
        std::int64_t number = -1;
    };

    void grow();

    std::string m_bytes;
    std::vector<Span> m_spans;
    std::vector<Slot> m_slots;
};

} // namespace keyloom::words
