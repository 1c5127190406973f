#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// Splits the text of a preferences or dictionary file into its entries.
// An entry ends at a comma, CR, LF or CR LF; spaces and tabs before it are
// skipped; trailing blanks stay. An entry that starts with a double quote runs
// to the next double quote, and the rest up to the separator is dropped.
// Nothing follows a separator that ends the text.
std::vector<std::string> readEntries(std::string_view text);

// The same entries, handed one by one to `take` (each view lives only for the
// call), without building the list.
void forEachEntry(std::string_view text, const std::function<void(std::string_view)>& take);

} // namespace keyloom::words
