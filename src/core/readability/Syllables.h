#pragma once

// Syllables counted from a language's hyphenation patterns (libhyphen and the
// hyph_*.dic files of Debian's hyphen-* packages): a word's syllables are its
// hyphenation points plus one, with no minimum at either end of the word.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::readability {

// The pattern file for a language ("de"), the first hyph_<lang>*.dic in
// `folder` (hyph_de.dic before hyph_de_DE.dic); "" when there is none.
std::string hyphenationFile(const std::string& folder, const std::string& language);

inline constexpr const char* kSystemHyphenationFolder = "/usr/share/hyphen";

class SyllableCounter {
public:
    // Loads the patterns of `language`; without them available() is false and
    // every word counts one syllable.
    SyllableCounter(const std::string& language, const std::string& folder = kSystemHyphenationFolder);
    ~SyllableCounter();
    SyllableCounter(const SyllableCounter&) = delete;
    SyllableCounter& operator=(const SyllableCounter&) = delete;

    bool available() const { return m_dictionary != nullptr; }
    // `word` in UTF-8, in lower case.
    std::size_t syllables(std::string_view word) const;

private:
    struct Dictionary;
    static std::size_t encodedSize(std::string_view character, Dictionary& dictionary);
    static std::size_t syllablePoints(std::string_view word, const std::vector<std::size_t>& cuts,
                                      std::size_t encodedLength, Dictionary& dictionary);
    std::unique_ptr<Dictionary> m_dictionary;
};

// The counter of a language, its patterns loaded once for the process (a
// large pattern file takes a tenth of a second to load). Safe from any thread.
const SyllableCounter& sharedSyllableCounter(const std::string& language,
                                             const std::string& folder = kSystemHyphenationFolder);
// Starts loading the counter of a language on a thread of its own, when no
// call has yet, so that the loading overlaps other work; sharedSyllableCounter
// then waits for it.
void preloadSyllableCounter(const std::string& language, const std::string& folder = kSystemHyphenationFolder);

} // namespace keyloom::readability
