#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace keyloom::text {

// Cuts UTF-8 text into words at the given ASCII delimiters and at every
// Unicode white space and punctuation character. Each word is handed over in
// NFC, case-folded when `foldCase` is set, with whether it holds only letters
// (Unicode letters and marks). ASCII words take a fast path with the same result.
class UnicodeWordCutter {
public:
    UnicodeWordCutter(std::string_view asciiDelimiters, bool foldCase);

    using Take = std::function<void(std::string_view word, bool lettersOnly)>;
    void forEachWord(std::string_view utf8, const Take& take) const;

private:
    bool isAsciiDelimiter(unsigned char c) const { return m_asciiDelimiter[c]; }
    void takeWord(std::string_view word, bool ascii, bool lettersOnly, const Take& take) const;

    std::array<bool, 128> m_asciiDelimiter{};
    bool m_foldCase;
    mutable std::string m_scratch;
};

// The text in NFC, case-folded when `foldCase` is set: how keywords and words
// are compared with Unicode Words on.
std::string comparableText(std::string_view utf8, bool foldCase);

// Decodes numeric character references (&#233; &#xE9;) and the common named
// ones (&amp; &eacute; &rdquo; ...); unknown names stay as written.
std::string decodeCharacterReferences(std::string_view utf8);

} // namespace keyloom::text
