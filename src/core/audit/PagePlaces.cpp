#include "audit/PagePlaces.h"

#include "text/Conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace keyloom::audit {

namespace {

bool hasZeroByte(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    return ((word - kOnes) & ~word & kHighBits) != 0;
}

// How many bytes from pos on, before end, are ASCII and neither CR nor LF:
// each is one column. Eight bytes are looked at together while they all are.
std::size_t plainColumns(std::string_view page, std::size_t pos, std::size_t end)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t kReturns = 0x0D0D0D0D0D0D0D0DULL;
    std::size_t at = pos;
    while (end - at >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, page.data() + at, sizeof word);
        if ((word & kHighBits) != 0 || hasZeroByte(word ^ kLineFeeds) || hasZeroByte(word ^ kReturns))
            break;
        at += sizeof word;
    }
    while (at < end) {
        const char c = page[at];
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\n' || c == '\r')
            break;
        ++at;
    }
    return at - pos;
}

} // namespace

PagePlaces::PagePlaces(std::string_view page)
    : m_page(page), m_pos(page.starts_with("\xEF\xBB\xBF") ? 3 : 0) // no editor shows the mark as a column
{
}

PagePlace PagePlaces::at(std::size_t offset)
{
    offset = m_page.empty() ? 0 : std::min(offset, m_page.size() - 1); // brought inside the page
    while (m_pos < offset) {
        const std::size_t plain = plainColumns(m_page, m_pos, offset);
        m_pos += plain;
        m_place.column += plain;
        if (m_pos >= offset)
            break;
        const char c = m_page[m_pos];
        if (c == '\n' || (c == '\r' && (m_pos + 1 >= m_page.size() || m_page[m_pos + 1] != '\n'))) {
            ++m_place.line;
            m_place.column = 1;
            ++m_pos;
        } else if (c == '\r') {
            ++m_pos; // the CR of a CR LF: the LF ends the line
        } else if (static_cast<unsigned char>(c) < 0x80) {
            ++m_pos;
            ++m_place.column;
        } else {
            text::nextCodePoint(m_page, m_pos);
            ++m_place.column;
        }
    }
    return m_place;
}

} // namespace keyloom::audit
