#pragma once

// The readability score each language's readers know, from a text's counts.

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::readability {

struct TextCounts {
    std::size_t sentences = 0;
    std::size_t words = 0;
    std::size_t syllables = 0;
    std::size_t letters = 0;   // for Gulpease
    std::size_t longWords = 0; // more than six letters, for LIX
};

enum class Scale {
    HigherEasier, // Flesch and its adaptations, 0 (very difficult) to 100 (very easy)
    Gulpease,     // 0 to 100, higher easier, with bands of its own
    Lix,          // lower easier
};

struct Formula {
    std::string_view language;
    std::string_view name;
    Scale scale;
    bool needsSyllables;
};

// The formula of a language ("de"), or nullptr for a language without one.
const Formula* formulaFor(std::string_view language);

double score(const Formula& formula, const TextCounts& counts);

// The band a score falls in, "very easy" to "very difficult".
std::string_view band(const Formula& formula, double score);
// Whether a score falls in "difficult" or "very difficult".
bool isHard(const Formula& formula, double score);

} // namespace keyloom::readability
