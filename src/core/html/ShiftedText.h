#pragma once

#include <cstdint>
#include <string_view>

namespace keyloom::html {

// Text in a shifting encoding such as ISO-2022-JP: after ESC $ @, ESC $ B or
// ESC $ ( X, each character is two bytes from 0x21 to 0x7E, so a "<" there is
// half of a character and starts no tag; ESC ( X shifts back to one byte.
// Asked for positions that only move forward within one pass, the answer
// costs one look at each byte; a page without any ESC byte costs nothing more.
class ShiftedText {
public:
    void reset(std::string_view page);

    // True when the byte at `position` lies in two-byte text. `page` is the
    // page given to reset.
    bool insideTwoByteText(const char* page, std::int64_t position);

private:
    bool m_shifts = false;
    bool m_twoByte = false;
    std::int64_t m_scanned = 0;
};

} // namespace keyloom::html
