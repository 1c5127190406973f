#pragma once

// How a readability is shown: where its score stands on a gauge, the tone of
// its band, and why a page has no score.

#include "readability/Readability.h"

#include <string>
#include <string_view>

namespace keyloom::readability {

enum class BandTone { Easy, Standard, Difficult };

// "very easy" to "fairly easy" are easy, "standard" and "fairly difficult" standard, the rest difficult.
BandTone toneOf(std::string_view band);

// Where a score stands on its formula's scale, from 0 (hardest) to 1 (easiest).
double easeOf(const Formula& formula, double score);

// Why the page has no score (or no text to score), in a sentence; "" when it has one.
std::string noScoreReason(const Readability& readability);

} // namespace keyloom::readability
