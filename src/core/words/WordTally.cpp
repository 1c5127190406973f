/*
 * Finds or adds words in an open-addressed hash table and keeps a tally beside each. A lookup
 * makes room first, then probes from the word's hash until it meets the word or an empty slot. A
 * new word's bytes go to the end of one shared string and its entry number into that slot.
 */
#include "words/WordTally.h"

#include "words/WordHash.h"

namespace keyloom::words {

namespace {

constexpr std::size_t kFirstSlotCount = 1024;

} // namespace

void WordTally::clear()
{
    m_bytes.clear();
    m_entries.clear();
    m_slots.clear();
}

std::string_view WordTally::word(std::int64_t i) const
{
    const Entry& entry = m_entries[static_cast<std::size_t>(i)];
    return std::string_view(m_bytes).substr(entry.start, entry.length);
}

bool WordTally::holds(const Entry& entry, std::string_view word, std::uint64_t hash, std::uint64_t packed) const
{
    if (entry.hash != hash || entry.length != word.size())
        return false;
    if (word.size() <= kShortWord)
        return entry.packed == packed;
    return std::string_view(m_bytes).substr(entry.start, entry.length) == word;
}

WordTally::Found WordTally::find(std::string_view word)
{
    // Room is made before the probe, so an empty slot always exists to end the loop below: with
    // 1024 slots and 512 entries, 513 * 2 exceeds 1024 and the table doubles.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    const std::uint64_t hash = WordHash::of(word);
    const std::uint64_t packed = word.size() <= kShortWord ? WordHash::packShort(word) : 0;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const std::int64_t number = m_slots[s];
        if (number < 0) {
            m_slots[s] = size();
            m_entries.push_back({hash, packed, m_bytes.size(), word.size(), Tally{}});
            m_bytes.append(word);
            // The tally is a reference into m_entries, so it holds only until a later call adds a
            // word.
            return {m_entries.back().tally, true};
        }
        Entry& entry = m_entries[static_cast<std::size_t>(number)];
        if (holds(entry, word, hash, packed))
            return {entry.tally, false};
    }
}

void WordTally::grow()
{
    m_slots.assign(m_slots.empty() ? kFirstSlotCount : m_slots.size() * 2, -1);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t number = 0; number < m_entries.size(); ++number) {
        std::size_t s = m_entries[number].hash & mask;
        while (m_slots[s] >= 0)
            s = (s + 1) & mask;
        m_slots[s] = static_cast<std::int64_t>(number);
    }
}

} // namespace keyloom::words
