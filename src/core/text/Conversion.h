#pragma once

#include "text/Encoding.h"

#include <string>
#include <string_view>

namespace keyloom::text {

// Page bytes to UTF-8. Every byte sequence that does not decode (an invalid
// UTF-8 sequence, a lone UTF-16 surrogate, a trailing odd byte) becomes one
// U+FFFD. A byte-order mark is kept as U+FEFF, so that a page decoded and
// encoded again keeps its bytes.
std::string toUtf8(std::string_view bytes, const Encoding& encoding);

// UTF-8 to page bytes. A character the encoding cannot hold is written as a
// decimal character reference "&#N;" and `hadUnencodable` is set (it is never
// cleared). An invalid UTF-8 sequence in the input is taken as U+FFFD.
std::string fromUtf8(std::string_view utf8, const Encoding& encoding, bool& hadUnencodable);

// True when the encoding writes each character without regard to those before
// it (no shift states, as ISO-2022-JP's): a text's bytes are then its parts'
// bytes one after the other.
bool encodesEachCharacterAlone(const Encoding& encoding);

// Appends the code point `c` in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

// True when any byte is 0x80 or above.
bool hasNonAscii(std::string_view bytes);

// Number of characters (code points) of well-formed UTF-8; an invalid
// sequence counts as the one U+FFFD it decodes to.
std::size_t countCharacters(std::string_view utf8);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at utf8[pos] (pos < utf8.size()), moving pos past it. An
// ill-formed sequence (its maximal part, as Unicode recommends and as
// countCharacters counts) is one U+FFFD.
char32_t nextCodePoint(std::string_view utf8, std::size_t& pos);

} // namespace keyloom::text
