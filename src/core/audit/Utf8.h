#pragma once

// Steps through UTF-8 text one code point at a time. A byte that does not start
// a well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut short) is
// one U+FFFD and the walk goes on at the next byte.

#include <cstddef>
#include <string_view>

namespace keyloom::audit {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the code point at text[pos] and moves pos past it. pos < text.size().
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

std::size_t countCodePoints(std::string_view text);

} // namespace keyloom::audit
