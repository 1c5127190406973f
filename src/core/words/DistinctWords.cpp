/*
 * Numbers distinct words through a hash table whose slots hold a hash and a word number, while the
 * text lies in one shared buffer.
 */
#include "words/DistinctWords.h"

#include "words/WordHash.h"

namespace keyloom::words {

namespace {

// Must be a power of two: slots are chosen with size - 1 as a bit mask, and doubling keeps it so.
constexpr std::size_t kFirstSlotCount = 1024;

} // namespace

void DistinctWords::clear()
{
    m_bytes.clear();
    m_spans.clear();
    m_slots.clear();
}

DistinctWords::Lookup DistinctWords::add(std::string_view word)
{
    // Growing before the search guarantees a free slot, without which the probe loop would not
    // end. The 513th word takes 1024 slots to 2048.
    if ((m_spans.size() + 1) * 2 > m_slots.size())
        grow();
    const std::uint64_t hash = WordHash::of(word);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        Slot& slot = m_slots[s];
        if (slot.number < 0) {
            // size() must be read before the span is added, as it is the new word's number.
            slot = {hash, size()};
            m_spans.push_back({m_bytes.size(), word.size()});
            m_bytes.append(word);
            return {slot.number, true};
        }
        if (slot.hash == hash && this->word(slot.number) == word)
            return {slot.number, false};
    }
}

void DistinctWords::grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? kFirstSlotCount : old.size() * 2, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.number < 0)
            continue;
        // The stored hash is enough to place a slot again, so no word is read or compared.
        std::size_t s = slot.hash & mask;
        while (m_slots[s].number >= 0)
            s = (s + 1) & mask;
        m_slots[s] = slot;
    }
}

} // namespace keyloom::words
