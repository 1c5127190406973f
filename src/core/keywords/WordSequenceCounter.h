#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace keyloom::keywords {

// Counts, for every keyword, the places where all its words stand one after
// the other in a word list. A keyword's words are its text with runs of spaces
// made single, cut at each space. Overlapping places count separately; a
// keyword never matches across the end of the list.
//
// The list is walked once for all keywords: a word is compared further only
// when some keyword starts with it (looked up by its first byte and length,
// then by hash).
class WordSequenceCounter {
public:
    // `keywords` in the case they are compared in.
    explicit WordSequenceCounter(const std::vector<std::string>& keywords);
    // The lookup table points into the stored words: never copied or moved.
    WordSequenceCounter(const WordSequenceCounter&) = delete;
    WordSequenceCounter& operator=(const WordSequenceCounter&) = delete;

    // The count per keyword, in keyword order. `wordAt(i)` gives word i of the
    // list (0 .. wordCount-1) as a string_view.
    template <class WordAt> std::vector<std::int64_t> count(std::int64_t wordCount, WordAt&& wordAt) const;

    // The words of one keyword.
    static std::vector<std::string> keywordWords(std::string_view keyword);

private:
    static constexpr std::size_t kLengthBits = 64;

    bool mayStartKeyword(std::string_view word) const
    {
        if (word.empty())
            return true;
        const std::size_t length = word.size() < kLengthBits ? word.size() : kLengthBits - 1;
        return (m_firstByteLengths[static_cast<unsigned char>(word.front())] >> length) & 1U;
    }

    std::vector<std::vector<std::string>> m_words; // per keyword
    std::unordered_map<std::string_view, std::vector<std::size_t>> m_byFirstWord;
    std::array<std::uint64_t, 256> m_firstByteLengths{}; // bit L: a first word of that byte and length L
};

template <class WordAt>
std::vector<std::int64_t> WordSequenceCounter::count(std::int64_t wordCount, WordAt&& wordAt) const
{
    std::vector<std::int64_t> counts(m_words.size(), 0);
    if (m_byFirstWord.empty())
        return counts;
    for (std::int64_t p = 0; p < wordCount; ++p) {
        const std::string_view word = wordAt(p);
        if (!mayStartKeyword(word))
            continue;
        const auto found = m_byFirstWord.find(word);
        if (found == m_byFirstWord.end())
            continue;
        for (const std::size_t k : found->second) {
            const std::vector<std::string>& words = m_words[k];
            const auto last = static_cast<std::int64_t>(words.size()) - 1;
            if (p + last >= wordCount)
                continue;
            bool all = true;
            for (std::int64_t j = 1; j <= last && all; ++j)
                all = wordAt(p + j) == std::string_view(words[static_cast<std::size_t>(j)]);
            if (all)
                ++counts[k];
        }
    }
    return counts;
}

} // namespace keyloom::keywords
