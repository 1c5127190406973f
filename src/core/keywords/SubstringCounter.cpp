/*
 * Counts a pattern's occurrences, overlapping ones included, by testing each possible start on its
 * own. The constructor upper-cases the pattern once when case does not matter, so later
 * comparisons only have to convert the text side. With SSE2, count goes to countByBlocks, which
 * filters starts by first and last byte and finishes the tail one start at a time; otherwise
 * countBySearch does the work.
 */
#include "keywords/SubstringCounter.h"

#include "base/ByteText.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace keyloom::keywords {

namespace {

inline char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

// The byte as found in a text: its lower-case form for an upper-case letter
// when case does not matter, else itself.
inline char otherCase(char c, bool caseInsensitive)
{
    return caseInsensitive && c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The pattern must already be upper-cased in the case-insensitive form, since only the text's
// bytes are converted here.
template <bool CaseInsensitive> inline bool sameBytes(const char* text, const char* pattern, std::size_t length)
{
    if constexpr (!CaseInsensitive) {
        return std::memcmp(text, pattern, length) == 0;
    } else {
        for (std::size_t k = 0; k < length; ++k)
            if (upper(text[k]) != pattern[k])
                return false;
        return true;
    }
}

} // namespace

SubstringCounter::SubstringCounter(std::string_view pattern, bool caseInsensitive)
    : m_pattern(caseInsensitive ? base::toUpperAscii(pattern) : std::string(pattern)),
      m_caseInsensitive(caseInsensitive)
{
}

std::int64_t SubstringCounter::count(std::string_view text) const
{
    // countByBlocks relies on this check: front(), back() and the m - 1 offset need a non-empty
    // pattern.
    if (m_pattern.empty() || m_pattern.size() > text.size())
        return 0;
#if defined(__SSE2__)
    return m_caseInsensitive ? countByBlocks<true>(text) : countByBlocks<false>(text);
#else
    return countBySearch(text);
#endif
}

std::int64_t SubstringCounter::countBySearch(std::string_view text) const
{
    const std::string upperText = m_caseInsensitive ? base::toUpperAscii(text) : std::string();
    const std::string_view searched = m_caseInsensitive ? std::string_view(upperText) : text;
    std::int64_t hits = 0;
    // Moving on by one, not by the pattern's length, keeps overlapping hits: "aa" in "aaaa" counts
    // 3.
    for (std::size_t at = searched.find(m_pattern); at != std::string_view::npos; at = searched.find(m_pattern, at + 1))
        ++hits;
    return hits;
}

#if defined(__SSE2__)
template <bool CaseInsensitive> std::int64_t SubstringCounter::countByBlocks(std::string_view text) const
{
    const std::size_t n = text.size();
    const std::size_t m = m_pattern.size();
    const char* data = text.data();
    const char* middle = m_pattern.data() + 1;
    // Patterns of one or two bytes have no middle; the first and last byte tests already cover
    // them whole.
    const std::size_t middleLength = m > 2 ? m - 2 : 0;
    const __m128i first = _mm_set1_epi8(m_pattern.front());
    const __m128i firstOther = _mm_set1_epi8(otherCase(m_pattern.front(), CaseInsensitive));
    const __m128i last = _mm_set1_epi8(m_pattern.back());
    const __m128i lastOther = _mm_set1_epi8(otherCase(m_pattern.back(), CaseInsensitive));

    std::int64_t hits = 0;
    std::size_t at = 0;
    // A block covers the starts at .. at+15; its last-byte load ends at at+m+14.
    for (; at + 15 + m <= n; at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        // Shifted by m - 1, so byte k of both loads belongs to the same start, at + k: one holds
        // its first byte, the other its last. For a one-byte pattern the two loads are the same.
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + m - 1));
        __m128i startHits = _mm_cmpeq_epi8(starts, first);
        __m128i endHits = _mm_cmpeq_epi8(ends, last);
        if constexpr (CaseInsensitive) {
            startHits = _mm_or_si128(startHits, _mm_cmpeq_epi8(starts, firstOther));
            endHits = _mm_or_si128(endHits, _mm_cmpeq_epi8(ends, lastOther));
        }
        // Bit k is set when the start at + k passes both tests, so the masks can be combined
        // without shifting.
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(startHits, endHits)));
        if (middleLength == 0) {
            hits += std::popcount(mask);
            continue;
        }
        while (mask != 0) {
            const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
            // First and last byte have matched, so only the bytes between them are compared.
            if (sameBytes<CaseInsensitive>(data + at + bit + 1, middle, middleLength))
                ++hits;
            // Clears the lowest set bit, so the loop runs once per candidate.
            mask &= mask - 1;
        }
    }
    // Fewer than sixteen starts are left, too few for a full block without reading past the text.
    // With n = 40 and m = 3, blocks cover starts 0 to 31 and this loop takes 32 to 37. A text too
    // short for a single block is counted here entirely.
    for (; at + m <= n; ++at)
        if (sameBytes<CaseInsensitive>(data + at, m_pattern.data(), m))
            ++hits;
    return hits;
}
#endif

} // namespace keyloom::keywords
