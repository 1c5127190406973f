/*
 * Maps strings to their positions in a vector the caller keeps, so the calls between two clears
 * must be given that same vector. Both find and findOrAdd go through slotFor, which compares the
 * strings themselves only when the full hashes agree.
 */
#include "words/WordHashIndex.h"

#include "words/WordHash.h"

namespace keyloom::words {

void WordHashIndex::clear()
{
    m_slots.clear();
    m_size = 0;
}

std::uint64_t WordHashIndex::hashOf(std::string_view word) { return WordHash::of(word); }

// The slot holding `word`, or the empty slot where it would go. Needs at least
// one empty slot, which the half-full rule guarantees.
std::size_t WordHashIndex::slotFor(std::string_view word, std::uint64_t hash,
                                   const std::vector<std::string>& words) const
{
    // The slot count is a power of two (64, then doubled), so the mask picks a slot and wraps the
    // probe from the last one to 0.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.position < 0)
            return s;
        if (slot.hash == hash && words[static_cast<std::size_t>(slot.position)] == word)
            return s;
    }
}

std::int64_t WordHashIndex::find(std::string_view word, const std::vector<std::string>& words) const
{
    if (m_slots.empty())
        return -1;
    return m_slots[slotFor(word, hashOf(word), words)].position;
}

std::int64_t WordHashIndex::findOrAdd(std::string_view word, std::int64_t newPosition,
                                      const std::vector<std::string>& words)
{
    // Must come before slotFor, since growing moves the slots. With 32 words in 64 slots, 33 * 2 =
    // 66 exceeds 64 and the table doubles.
    if (static_cast<std::size_t>(m_size + 1) * 2 > m_slots.size())
        grow();
    const std::uint64_t hash = hashOf(word);
    Slot& slot = m_slots[slotFor(word, hash, words)];
    if (slot.position >= 0)
        return slot.position;
    slot = {hash, newPosition};
    ++m_size;
    return -1;
}

void WordHashIndex::grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position < 0)
            continue;
        // The stored words are distinct, so the kept hash is enough to place them again without
        // comparing strings.
        std::size_t s = slot.hash & mask;
        while (m_slots[s].position >= 0)
            s = (s + 1) & mask;
        m_slots[s] = slot;
    }
}

} // namespace keyloom::words
