#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace keyloom::text {

// Cuts UTF-8 text into words at the given ASCII delimiters and at every
// Unicode white space and punctuation character. Each word is handed over in
// NFC, case-folded when `foldCase` is set, with whether it holds only letters
// (Unicode letters and marks) and its length in characters. ASCII words take a
// fast path with the same result; the others are converted once per distinct
// spelling and remembered.
class UnicodeWordCutter {
public:
    UnicodeWordCutter(std::string_view asciiDelimiters, bool foldCase);
    ~UnicodeWordCutter();
    UnicodeWordCutter(const UnicodeWordCutter&) = delete;
    UnicodeWordCutter& operator=(const UnicodeWordCutter&) = delete;

    struct Word {
        std::string_view text; // valid until the next word
        bool lettersOnly = false;
        std::size_t characters = 0;
    };

    // Calls `take(const Word&)` for every word of `utf8` in order.
    template <class Take> void forEachWord(std::string_view utf8, Take&& take)
    {
        std::size_t at = 0;
        while (nextWord(utf8, at))
            take(m_word);
    }

    // How many words forEachWord would hand over, without forming them.
    std::size_t countWords(std::string_view utf8)
    {
        std::size_t count = 0;
        std::size_t at = 0;
        while (nextWord(utf8, at, WordForm::Skipped))
            ++count;
        return count;
    }

private:
    struct Remembered;

    enum class WordForm { Made, Skipped };
    bool nextWord(std::string_view utf8, std::size_t& at, WordForm form = WordForm::Made);
    void takeAsciiWord(std::string_view word, bool lettersOnly, bool hasUpperCase);
    void takeOtherWord(std::string_view word, bool lettersOnly);

    // What each ASCII byte is, as the bits kAsciiDelimiter, kAsciiNotLetter, kAsciiUpper.
    std::array<std::uint8_t, 128> m_asciiKind{};
    bool m_foldCase;
    std::string m_scratch;
    Word m_word;
    std::unique_ptr<Remembered> m_remembered;
};

// The text in NFC, case-folded when `foldCase` is set: how keywords and words
// are compared with Unicode Words on.
std::string comparableText(std::string_view utf8, bool foldCase);

} // namespace keyloom::text
