/*
 * Cuts the keywords into words and builds the two lookups that count() filters with: keyword
 * numbers by first word, and a set of first-word lengths per first byte. The words are stored
 * before they are indexed, because the index keeps views of them.
 */
#include "keywords/WordSequenceCounter.h"

#include "base/ByteText.h"

namespace keyloom::keywords {

WordSequenceCounter::WordSequenceCounter(const std::vector<std::string>& keywords)
{
    m_words.reserve(keywords.size());
    for (const std::string& keyword : keywords)
        m_words.push_back(keywordWords(keyword));
    for (std::size_t k = 0; k < m_words.size(); ++k) {
        const std::string_view first = m_words[k].front();
        m_byFirstWord[first].push_back(k);
        if (!first.empty()) {
            // Lengths of 63 and more share bit 63, exactly as mayStartKeyword reads them; "cat"
            // sets bit 3 under 'c'.
            const std::size_t length = first.size() < kLengthBits ? first.size() : kLengthBits - 1;
            m_firstByteLengths[static_cast<unsigned char>(first.front())] |= std::uint64_t{1} << length;
        }
    }
}

std::vector<std::string> WordSequenceCounter::keywordWords(std::string_view keyword)
{
    const std::string single = base::collapseSpaces(keyword);
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t space = single.find(' '); space != std::string::npos; space = single.find(' ', start)) {
        result.push_back(single.substr(start, space - start));
        start = space + 1;
    }
    // The rest is added even when empty, so the result has at least one word and the constructor
    // may call front().
    result.push_back(single.substr(start));
    return result;
}

} // namespace keyloom::keywords
