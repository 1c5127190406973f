#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::cli {

// The candidate closest to a misspelt `word` (letter case ignored), or "" when
// none is close enough to be what was meant.
std::string nearestName(std::string_view word, const std::vector<std::string>& candidates);

// " (did you mean NAME?)" for the nearest candidate, or "".
std::string suggestion(std::string_view word, const std::vector<std::string>& candidates);

} // namespace keyloom::cli
