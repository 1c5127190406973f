/*
 * Tells whether a byte lies in two-byte text by following the escape sequences from the page's
 * start and remembering the state between calls; reset must come first for each page.
 */
#include "html/ShiftedText.h"

#include <cstring>

namespace keyloom::html {

namespace {

constexpr char kEscape = '\x1b';

} // namespace

void ShiftedText::reset(std::string_view page)
{
    m_shifts = std::memchr(page.data(), kEscape, page.size()) != nullptr;
    m_twoByte = false;
    m_scanned = 0;
}

bool ShiftedText::insideTwoByteText(const char* page, std::int64_t position)
{
    if (!m_shifts)
        return false;
    if (position < m_scanned) { // asked again behind the scan: start over
        m_scanned = 0;
        m_twoByte = false;
    }
    for (; m_scanned < position; ++m_scanned) {
        // The third byte must lie at or before position: with ESC at 10, position 12 is the first
        // that sees the shift.
        if (page[m_scanned] != kEscape || m_scanned + 2 > position)
            continue;
        const char first = page[m_scanned + 1];
        const char second = page[m_scanned + 2];
        if (first == '$' && (second == '@' || second == 'B' || second == '('))
            m_twoByte = true;
        else if (first == '(')
            m_twoByte = false;
    }
    return m_twoByte;
}

} // namespace keyloom::html
