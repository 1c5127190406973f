#pragma once

namespace keyloom::text::windows1252 {

// Every byte has one character: the five bytes windows-1252 leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 code points of their value.
char32_t codePointOfByte(unsigned char byte);

// The byte of a code point, or -1 when windows-1252 has none.
int byteOfCodePoint(char32_t codePoint);

} // namespace keyloom::text::windows1252
