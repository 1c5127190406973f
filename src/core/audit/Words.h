#pragma once

// Words as the audit counts them: runs of letters and digits of any script,
// with apostrophes and hyphens inside a word kept, folded to lower case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {

// Lower case of the letters of Latin, Greek and Cyrillic; others are returned as they are.
char32_t foldCase(char32_t c);
bool isWordCharacter(char32_t c);

// Cuts text into folded words; the cut goes on across calls to feed() until finish().
class WordCutter {
public:
    template <typename OnWord> void feed(std::string_view utf8, OnWord&& onWord);
    template <typename OnWord> void finish(OnWord&& onWord)
    {
        if (!m_word.empty())
            onWord(std::string_view(m_word));
        m_word.clear();
    }

private:
    void append(char32_t c);
    std::string m_word;
};

std::vector<std::string> cutWords(std::string_view utf8);

} // namespace keyloom::audit

#include "audit/Utf8.h"

namespace keyloom::audit {

template <typename OnWord> void WordCutter::feed(std::string_view utf8, OnWord&& onWord)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, pos);
        if (isWordCharacter(c)) {
            append(foldCase(c));
        } else if ((c == '\'' || c == 0x2019 || c == '-') && !m_word.empty() && pos < utf8.size()) {
            std::size_t peek = pos;
            if (isWordCharacter(nextCodePoint(utf8, peek)))
                append(c == 0x2019 ? U'\'' : c);
            else
                finish(onWord);
        } else {
            finish(onWord);
        }
    }
}

} // namespace keyloom::audit
