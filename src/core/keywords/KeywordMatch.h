#pragma once

#include "keywords/KeywordTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::words {
class WordTable;
}

namespace keyloom::keywords {

// The text with every run of spaces reduced to one space; leading and trailing
// spaces stay.
std::string singleSpaced(std::string_view text);

// Sets every keyword's title match count to its overlapping occurrences in the
// title (plain substrings; both sides upper-cased when case-insensitive).
// Returns how many keywords occur in the title at least once.
std::int64_t countTitleMatches(KeywordTable& table, std::string_view title, bool caseInsensitive);

// Adds the page occurrences to every keyword's body match count: overlapping
// substrings of the whole page text (markup included), or, in word-sequence
// mode, the places where all the keyword's words stand one after the other in
// the document word list.
void countPageMatches(KeywordTable& table, std::string_view pageText, const words::WordTable& words,
                      bool caseInsensitive, bool wordSequenceMode);

// The document word list as one text, "a, b, c"; "" for no words.
std::string viewBodyWordText(const words::WordTable& words);

} // namespace keyloom::keywords
