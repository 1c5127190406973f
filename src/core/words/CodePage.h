#pragma once

#include <cstdint>

namespace keyloom::words {

// The page's single-byte code page: Windows-1252, with the five bytes it leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) mapped to the C1 code points of the
// same value, so that every byte has exactly one character and back.
char32_t codePointOfByte(unsigned char byte);

// The byte of a code point, or -1 when the code page has none.
int byteOfCodePoint(char32_t codePoint);

} // namespace keyloom::words
