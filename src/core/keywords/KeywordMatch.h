#pragma once

#include "keywords/KeywordTable.h"
#include "text/Encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::words {
class WordTable;
}

namespace keyloom::keywords {

// The text with every run of spaces reduced to one space; leading and trailing
// spaces stay.
std::string singleSpaced(std::string_view text);

// With Unicode Words, the encoding of the page's texts and keywords: both
// sides are then compared in UTF-8 with character references decoded, in NFC,
// and case-folded when case-insensitive. Without it (nullopt) the bytes are
// compared, upper-cased (A-Z only) when case-insensitive.
using UnicodeMatching = std::optional<text::Encoding>;

// Sets every keyword's title match count to its overlapping occurrences in the
// title (plain substrings). Returns how many keywords occur in the title at
// least once.
std::int64_t countTitleMatches(KeywordTable& table, std::string_view title, bool caseInsensitive,
                               const UnicodeMatching& unicode = std::nullopt);

// Adds the page occurrences to every keyword's body match count: overlapping
// substrings of the whole page text (markup included), or, in word-sequence
// mode, the places where all the keyword's words stand one after the other in
// the document word list.
void countPageMatches(KeywordTable& table, std::string_view pageText, const words::WordTable& words,
                      bool caseInsensitive, bool wordSequenceMode, const UnicodeMatching& unicode = std::nullopt);

// The document word list as one text, "a, b, c"; "" for no words.
std::string viewBodyWordText(const words::WordTable& words);

} // namespace keyloom::keywords
