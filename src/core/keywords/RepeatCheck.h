#pragma once

#include "keywords/KeywordRecord.h"

#include <cstddef>
#include <string>
#include <vector>

namespace keyloom::keywords {

// The repeat check over a keyword list, in linear time with hashing (plus a
// logarithmic count for the blanked records), producing exactly what the
// pairwise loop produces:
//
//   for i in 0 .. n-2: t = text[i]
//     for j in i+1 .. n-1: if text[j] == t: list += t + CR LF; found;
//                                          if removeDoubles: text[j] = ""
//
// Blanked records take part in later comparisons, so with removeDoubles every
// pair of blanked records lists one empty line. Lines that would take the list
// beyond `listLimit` bytes are left out. Returns 1 when any pair was equal.
int checkRepeats(std::vector<KeywordRecord>& records, bool removeDoubles, std::string& list, std::size_t listLimit);

} // namespace keyloom::keywords
