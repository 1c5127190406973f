#pragma once

#include "words/WordList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace keyloom::keywords {

// Counts the same places as WordSequenceCounter, on the word list's pool ids
// instead of its texts: each keyword becomes the ids of its words once, and
// the walk over the list compares numbers only. Case-insensitively, pool
// words with the same upper-case form share one id. Equal keywords are
// counted once and all get that count; a keyword with a word the list never
// holds matches nowhere.
class WordIdSequenceCounter {
public:
    // `keywords` in the case they are compared in: upper-cased when
    // `upperCase`, which compares them with the pool's upper-case forms.
    WordIdSequenceCounter(const std::vector<std::string>& keywords, const words::WordList& list, bool upperCase);

    // The pool's words compared in the form `formOf` makes of each (pool words
    // with the same form share one id), `keywords` given in that form.
    using FormOf = std::function<std::string(std::string_view)>;
    WordIdSequenceCounter(const std::vector<std::string>& keywords, const words::WordList& list, const FormOf& formOf);

    // The count per keyword, in keyword order.
    std::vector<std::int64_t> count() const;

private:
    using WordId = std::uint32_t;

    using FormOfEntry = std::function<std::string_view(std::int64_t)>;
    using IdOfForm = std::unordered_map<std::string_view, WordId>;
    IdOfForm assignWordIds(const FormOfEntry& formOfEntry, bool shareIds);
    void addKeywords(const std::vector<std::string>& keywords, const IdOfForm& idOfForm);

    const words::WordList& m_list;
    std::vector<WordId> m_idOfPoolEntry;
    std::vector<std::vector<WordId>> m_sequences;                   // per distinct keyword
    std::vector<std::size_t> m_sequenceOfKeyword;                   // per keyword; kNone when it cannot match
    std::vector<std::vector<std::uint32_t>> m_sequencesByFirstWord; // by word id
};

} // namespace keyloom::keywords
