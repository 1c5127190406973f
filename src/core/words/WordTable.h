#pragma once

#include "base/Progress.h"
#include "text/Encoding.h"
#include "words/CharTables.h"
#include "words/FilterLookup.h"
#include "words/WordHashIndex.h"
#include "words/WordList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::testing {
struct WordTableTestAccess;
}

namespace keyloom::words {

// The document's words: the list of every accepted body word in order (with
// its upper-case copy), and the dictionary of distinct counted words, sorted
// by descending count, the later-added first among equal counts. Filter words
// stay in the list but are not counted. Words of one character never enter.
class WordTable {
public:
    // Empties the word list (the start of every scan).
    void resetList();

    // Rebuilds the dictionary from `body`, appending the accepted words to the
    // list, then sorts it. The flags and the filter lookup are kept for later
    // calls of the two Add_ functions. Reports how far into `body` it got every
    // few thousand words; cancelled, the table holds part of the count.
    void countWords(std::string_view body, const CharTables& chars, const FilterLookup& filters, bool forceCase,
                    bool ignoreAlphaNumeric, base::Progress& progress = base::noProgress());

    // Appends one word to the list, subject to the flags.
    void addToList(std::string_view word);
    // Counts one word in the dictionary, subject to the flags and the filter words.
    void countWord(std::string_view word);
    void sortDictionary();
    void clearDictionary();

    // Unicode Words: the body is UTF-8, cut and compared by Unicode character
    // properties (see UnicodeWordTally.cpp), and the words are kept in the
    // page's encoding. Nothing: the classic count of bytes.
    void setUnicodeWords(std::optional<text::Encoding> pageEncoding) { m_unicodeWords = std::move(pageEncoding); }

    std::int64_t wordCount() const { return m_list.size(); }
    std::string_view word(std::int64_t i) const { return m_list.word(i); }
    std::string_view upperWord(std::int64_t i) const { return m_list.upperWord(i); }

    const WordList& list() const { return m_list; }

    std::int64_t distinctWordCount() const { return static_cast<std::int64_t>(m_words.size()); }
    const std::string& dictionaryWord(std::int64_t i) const { return m_words[static_cast<std::size_t>(i)]; }
    std::int64_t dictionaryCount(std::int64_t i) const { return m_counts[static_cast<std::size_t>(i)]; }

private:
    friend struct testing::WordTableTestAccess;

    // The word as both tables take it (lower case under the case flag), or
    // nothing when the alphanumeric rule rejects it.
    std::optional<std::string_view> accepted(std::string_view word);
    void countAccepted(std::string_view word, const FilterLookup& filters);
    bool isFiltered(std::string_view word, const FilterLookup& filters);
    void rebuildIndex();
    void cutAndTallyUnicode(std::string_view body, const CharTables& chars, const FilterLookup& filters,
                            base::Progress& progress);

    // The body count: each word is looked up once, in the list's pool, and
    // counted by its pool id; filter words get a tally that is never counted.
    struct Tally {
        std::int64_t count = 0;
        bool seen = false; // met in this count
        bool counted = false;
    };
    void cutAndTally(std::string_view body, const CharTables& chars, const FilterLookup& filters,
                     base::Progress& progress);
    void tally(std::int64_t id, std::string_view word, const FilterLookup& filters);
    void takeTallies();

    WordList m_list;
    std::vector<std::string> m_words;
    std::vector<std::int64_t> m_counts;
    WordHashIndex m_index;

    std::vector<Tally> m_tallies;          // by pool id
    std::vector<std::int64_t> m_firstSeen; // pool ids in order of first sight in the count

    bool m_forceCase = false;
    bool m_ignoreAlphaNumeric = true;
    std::optional<text::Encoding> m_unicodeWords;
    FilterLookup m_filters;

    std::string m_caseScratch;
    std::string m_lowerScratch;
};

} // namespace keyloom::words
