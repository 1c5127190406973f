/*
 * Counts how often each keyword's words stand in a row in a word list, by comparing numbers
 * instead of texts. Construction gives every pool entry an id, then turns each distinct keyword
 * into a sequence of those ids, filed under its first word. Counting walks the list once and tries
 * only the sequences filed under the word at each place. The list is held by reference, so it must
 * outlive the counter, and its pool must not gain entries between construction and counting.
 */
#include "keywords/WordIdSequenceCounter.h"

#include "keywords/WordSequenceCounter.h"

#include <string_view>
#include <unordered_map>

namespace keyloom::keywords {

namespace {

constexpr std::size_t kNone = SIZE_MAX;

} // namespace

WordIdSequenceCounter::WordIdSequenceCounter(const std::vector<std::string>& keywords, const words::WordList& list,
                                             bool upperCase)
    : m_list(list)
{
    const words::WordPool& pool = m_list.pool();
    const FormOfEntry formOfEntry = [&pool, upperCase](std::int64_t entry) {
        return upperCase ? pool.upperWord(entry) : pool.word(entry);
    };
    addKeywords(keywords, assignWordIds(formOfEntry, upperCase));
}

WordIdSequenceCounter::WordIdSequenceCounter(const std::vector<std::string>& keywords, const words::WordList& list,
                                             const FormOf& formOf)
    : m_list(list)
{
    const words::WordPool& pool = m_list.pool();
    std::vector<std::string> forms;
    forms.reserve(static_cast<std::size_t>(pool.size()));
    for (std::int64_t entry = 0; entry < pool.size(); ++entry)
        forms.push_back(formOf(pool.word(entry)));
    // These views point into the local forms, which is enough because the id map built from them
    // is used up before the constructor returns.
    const FormOfEntry formOfEntry = [&forms](std::int64_t entry) {
        return std::string_view(forms[static_cast<std::size_t>(entry)]);
    };
    addKeywords(keywords, assignWordIds(formOfEntry, true));
}

// One id per distinct compared form when `shareIds`, else the pool's ids.
// Returns each form's id: its first entry's, as the keywords' words find it.
WordIdSequenceCounter::IdOfForm WordIdSequenceCounter::assignWordIds(const FormOfEntry& formOfEntry, bool shareIds)
{
    const words::WordPool& pool = m_list.pool();
    m_idOfPoolEntry.resize(static_cast<std::size_t>(pool.size()));
    IdOfForm idOfForm;
    idOfForm.reserve(static_cast<std::size_t>(pool.size()));
    for (std::int64_t entry = 0; entry < pool.size(); ++entry) {
        // When sharing, ids are handed out densely: the forms RED, BLUE, RED get 0, 1, 0.
        // Otherwise the entry's own index is its id.
        const WordId own = static_cast<WordId>(shareIds ? idOfForm.size() : static_cast<std::size_t>(entry));
        const WordId first = idOfForm.try_emplace(formOfEntry(entry), own).first->second;
        m_idOfPoolEntry[static_cast<std::size_t>(entry)] = shareIds ? first : own;
    }
    // Either way an id is below the pool size, so one slot per pool entry covers every first word.
    m_sequencesByFirstWord.resize(m_idOfPoolEntry.size());
    return idOfForm;
}

void WordIdSequenceCounter::addKeywords(const std::vector<std::string>& keywords, const IdOfForm& idOfForm)
{
    std::unordered_map<std::string_view, std::size_t> sequenceOfText;
    m_sequenceOfKeyword.reserve(keywords.size());
    for (const std::string& keyword : keywords) {
        // A repeated keyword finds the value stored by its first occurrence, including kNone, and
        // adds no second sequence.
        const auto [known, added] = sequenceOfText.try_emplace(keyword, kNone);
        if (added) {
            std::vector<WordId> sequence;
            for (const std::string& word : WordSequenceCounter::keywordWords(keyword)) {
                const auto found = idOfForm.find(word);
                // One word unknown to the pool rules out the whole keyword; the emptied sequence
                // leaves it at kNone.
                if (found == idOfForm.end()) {
                    sequence.clear();
                    break;
                }
                sequence.push_back(found->second);
            }
            if (!sequence.empty()) {
                known->second = m_sequences.size();
                m_sequencesByFirstWord[sequence.front()].push_back(static_cast<std::uint32_t>(m_sequences.size()));
                m_sequences.push_back(std::move(sequence));
            }
        }
        m_sequenceOfKeyword.push_back(known->second);
    }
}

std::vector<std::int64_t> WordIdSequenceCounter::count() const
{
    std::vector<std::int64_t> perSequence(m_sequences.size(), 0);
    const std::vector<words::WordList::Id>& entries = m_list.ids();
    const std::size_t length = entries.size();
    const auto idAt = [&](std::size_t p) { return m_idOfPoolEntry[static_cast<std::size_t>(entries[p])]; };
    if (!m_sequences.empty()) {
        for (std::size_t p = 0; p < length; ++p) {
            for (const std::uint32_t s : m_sequencesByFirstWord[idAt(p)]) {
                const std::vector<WordId>& sequence = m_sequences[s];
                // Too few words are left for this sequence: with 5 words in the list and p at 3, a
                // sequence of 3 is skipped. This also keeps the reads at p + j inside the list.
                if (sequence.size() > length - p)
                    continue;
                // The lookup by first word has already matched position 0.
                std::size_t j = 1;
                while (j < sequence.size() && idAt(p + j) == sequence[j])
                    ++j;
                if (j == sequence.size())
                    ++perSequence[s];
            }
        }
    }
    std::vector<std::int64_t> counts;
    counts.reserve(m_sequenceOfKeyword.size());
    // Spreads the counts back over the keywords as given, so duplicates get the same number.
    for (const std::size_t s : m_sequenceOfKeyword)
        counts.push_back(s == kNone ? 0 : perSequence[s]);
    return counts;
}

} // namespace keyloom::keywords
