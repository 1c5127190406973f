#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::keywords {

// A number's decimal text cut (not rounded) to at most four characters, with
// "0" before a leading point and exponent forms ("2.5E-05") written out in
// plain decimals first; zero becomes "0.0000000000" before the cut. So zero
// and everything below 0.01 give "0.00".
std::string cutPercentage(std::string_view numberText);

// The shortest decimal text of the value with at most 15 significant digits
// (exponent form, upper-case "E", for very small values), through
// cutPercentage.
std::string percentageText(double value);

// The density text of a keyword: its matches per 100 words; "0.00" when the
// page has no words.
std::string densityText(std::int64_t matches, std::int64_t wordCount);

} // namespace keyloom::keywords
