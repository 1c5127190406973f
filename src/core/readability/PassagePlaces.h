#pragma once

// Where readability's passages stand in a text that shows the page's body in
// another way than the analysis read it: the window's View Body holds the
// classic decoder's body text (nav and footer included, character references
// partly decoded) or the list of counted words (filter words left out). The
// analysis' words are found in that text in order, each near where the
// previous one was found; a word the text does not hold near there is left
// out, and a jump further on is made only when the next word the text holds
// follows it there too (words the text lacks, as the list's filter words, are
// passed over). A passage spans its first found word to its last.

#include "readability/Readability.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace keyloom::readability {

// A stretch of the shown text in UTF-16 code units (as the window's text boxes count).
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const TextSpan&) const = default;
};

class PassagePlaces {
public:
    // `readability` must hold its passages (ReadabilitySettings::keepPassages).
    PassagePlaces(const Readability& readability, std::u16string_view shown);

    // Nullopt when none of the passage's words was found.
    std::optional<TextSpan> spanOf(const Passage& passage) const;
    std::size_t wordsFound() const { return m_found; }

private:
    std::vector<std::optional<TextSpan>> m_wordSpans; // per word of the analysis
    std::size_t m_found = 0;
};

} // namespace keyloom::readability
