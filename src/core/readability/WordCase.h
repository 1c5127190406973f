#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace keyloom::readability {

// A word in its language's lower case, as readability keeps its words: by the
// language's rules, and in a word of ASCII only, A to Z one by one where the
// language lower-cases them so (not in Turkish), which gives the same quicker.
class WordCase {
public:
    explicit WordCase(const icu::Locale& locale);

    // The language lower-cases A to Z as a to z.
    bool plainAscii() const { return m_plainAscii; }
    // The UTF-8 word in lower case.
    std::string lower(std::string_view word) const;
    std::string lower(icu::UnicodeString word) const;
    // Every byte of the word is ASCII.
    static bool isAscii(std::string_view word);

private:
    icu::Locale m_locale;
    bool m_plainAscii = false;
};

} // namespace keyloom::readability
