#include "keywords/SubstringCounter.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace keyloom::keywords {

std::int64_t SubstringCounter::count(std::string_view text) const
{
    if (m_pattern.empty() || m_pattern.size() > text.size())
        return 0;
#if defined(__SSE2__)
    return countByBlocks(text);
#else
    return countBySearch(text);
#endif
}

std::int64_t SubstringCounter::countBySearch(std::string_view text) const
{
    std::int64_t hits = 0;
    for (std::size_t at = text.find(m_pattern); at != std::string_view::npos; at = text.find(m_pattern, at + 1))
        ++hits;
    return hits;
}

#if defined(__SSE2__)
std::int64_t SubstringCounter::countByBlocks(std::string_view text) const
{
    const std::size_t n = text.size();
    const std::size_t m = m_pattern.size();
    const char* data = text.data();
    const char* middle = m_pattern.data() + 1;
    const std::size_t middleLength = m > 2 ? m - 2 : 0;
    const __m128i first = _mm_set1_epi8(m_pattern.front());
    const __m128i last = _mm_set1_epi8(m_pattern.back());

    std::int64_t hits = 0;
    std::size_t at = 0;
    // A block covers the starts at .. at+15; its last-byte load ends at at+m+14.
    for (; at + 15 + m <= n; at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + m - 1));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        if (middleLength == 0) {
            hits += std::popcount(mask);
            continue;
        }
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            if (std::memcmp(data + at + static_cast<std::size_t>(bit) + 1, middle, middleLength) == 0)
                ++hits;
            mask &= mask - 1;
        }
    }
    for (; at + m <= n; ++at)
        if (std::memcmp(data + at, m_pattern.data(), m) == 0)
            ++hits;
    return hits;
}
#endif

} // namespace keyloom::keywords
