/*
 * Gives every pool word a number, rewrites each keyword as a sequence of those numbers, and finds
 * the sequences in the word list by comparing numbers. The constructor calls assignWordIds before
 * addKeywords, because the keywords are translated with the ids the first step hands out.
 * Sequences are filed under their first id, so count() tests at each position only those that can
 * begin there. The list is held by reference and must outlive the counter.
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
    assignWordIds(upperCase);
    addKeywords(keywords, upperCase);
}

// One id per distinct compared form; the pool's ids when case matters.
void WordIdSequenceCounter::assignWordIds(bool upperCase)
{
    const words::WordPool& pool = m_list.pool();
    m_idOfPoolEntry.resize(static_cast<std::size_t>(pool.size()));
    std::unordered_map<std::string_view, WordId> idOfForm;
    for (std::int64_t entry = 0; entry < pool.size(); ++entry) {
        WordId id = static_cast<WordId>(entry);
        // The map's size is read before the insertion, so new forms get 0, 1, 2 and so on, while a
        // known form returns its earlier id. Pool words "Cat", "cat", "dog" get 0, 0, 1.
        if (upperCase)
            id = idOfForm.try_emplace(pool.upperWord(entry), static_cast<WordId>(idOfForm.size())).first->second;
        m_idOfPoolEntry[static_cast<std::size_t>(entry)] = id;
    }
    // There are never more ids than pool entries, so one bucket per entry covers every id; shared
    // forms just leave some buckets empty.
    m_sequencesByFirstWord.resize(m_idOfPoolEntry.size());
}

void WordIdSequenceCounter::addKeywords(const std::vector<std::string>& keywords, bool upperCase)
{
    const words::WordPool& pool = m_list.pool();
    std::unordered_map<std::string_view, WordId> idOfForm;
    for (std::int64_t entry = 0; entry < pool.size(); ++entry)
        idOfForm.try_emplace(upperCase ? pool.upperWord(entry) : pool.word(entry),
                             m_idOfPoolEntry[static_cast<std::size_t>(entry)]);

    // The keys are views of the caller's strings, so this map must not outlive the call.
    std::unordered_map<std::string_view, std::size_t> sequenceOfText;
    m_sequenceOfKeyword.reserve(keywords.size());
    for (const std::string& keyword : keywords) {
        // A new keyword starts as kNone and stays so if it cannot match; a repeat finds that
        // result without being translated again.
        const auto [known, added] = sequenceOfText.try_emplace(keyword, kNone);
        if (added) {
            std::vector<WordId> sequence;
            for (const std::string& word : WordSequenceCounter::keywordWords(keyword)) {
                const auto found = idOfForm.find(word);
                // One unknown word rules out the whole keyword. Dropping the ids gathered so far
                // keeps a partial sequence from being stored below.
                if (found == idOfForm.end()) {
                    sequence.clear();
                    break;
                }
                sequence.push_back(found->second);
            }
            if (!sequence.empty()) {
                known->second = m_sequences.size();
                // The index is the size before the push_back that follows, and front() has to be
                // read before the sequence is moved away.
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
                // p is below length, so the unsigned subtraction cannot wrap. Skipping here also
                // keeps p + j inside the list. Other sequences in the bucket may be shorter, so
                // the loop goes on.
                if (sequence.size() > length - p)
                    continue;
                // The bucket already matched word 0, so a one-word sequence counts at once.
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
    for (const std::size_t s : m_sequenceOfKeyword)
        counts.push_back(s == kNone ? 0 : perSequence[s]);
    return counts;
}

} // namespace keyloom::keywords
