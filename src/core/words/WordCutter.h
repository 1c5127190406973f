#pragma once

#include "words/CharTables.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace keyloom::words {

// Cuts a text into its words (the runs of bytes between delimiters) with one
// table lookup per byte. Along with each word it reports what kinds of byte the
// word holds, so that the caller needs no second pass over the word to test it.
class WordCutter {
public:
    // What a byte is, as bits of one table entry.
    static constexpr std::uint8_t kDelimiter = 1;
    static constexpr std::uint8_t kNotLetter = 2; // anything but A-Z, a-z
    static constexpr std::uint8_t kUpperCase = 4; // A-Z

    explicit WordCutter(const CharTables& chars);

    // Calls `take(word, kinds)` for every word of `text` in order; `kinds` is
    // the OR of the kNotLetter and kUpperCase bits of the word's bytes.
    template <class Take> void forEachWord(std::string_view text, Take&& take) const;

private:
    std::uint8_t kindOf(const char* p) const { return m_kinds[static_cast<unsigned char>(*p)]; }

    std::array<std::uint8_t, 256> m_kinds{};
};

template <class Take> void WordCutter::forEachWord(std::string_view text, Take&& take) const
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (true) {
        while (p < end && (kindOf(p) & kDelimiter) != 0)
            ++p;
        if (p == end)
            return;
        const char* const start = p;
        std::uint8_t kinds = 0;
        for (std::uint8_t kind; p < end && ((kind = kindOf(p)) & kDelimiter) == 0; ++p)
            kinds |= kind;
        take(std::string_view(start, static_cast<std::size_t>(p - start)), kinds);
    }
}

} // namespace keyloom::words
