/*
 * Gives each distinct word an id by probing a hash table; a new word has its bytes appended to two
 * parallel buffers, one as given and one upper-cased. Ids index m_entries, and each entry's offset
 * serves both buffers. After clear, ids start at 0 again.
 */
#include "words/WordPool.h"

namespace keyloom::words {

namespace {

// Has to be a power of two, because intern and grow use the slot count minus one as a mask.
constexpr std::size_t kFirstSlotCount = 1024;

// Changes only a-z and keeps the length, so the upper-case copy fits the same offsets.
char upperByte(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

} // namespace

void WordPool::clear()
{
    // Release the memory too: a large page's words should not outlive its scan.
    std::string().swap(m_bytes);
    std::string().swap(m_upper);
    std::vector<Entry>().swap(m_entries);
    std::vector<Slot>().swap(m_slots);
}

bool WordPool::holdsLong(const Entry& entry, std::string_view word) const
{
    return std::string_view(m_bytes).substr(entry.start, entry.length) == word;
}

WordPool::Interned WordPool::intern(std::string_view word)
{
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    const Packed packed = WordHash::pack(word);
    const std::uint64_t hash =
        word.size() <= WordHash::kPackedLength ? WordHash::ofPacked(packed, word.size()) : WordHash::of(word);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        Slot& slot = m_slots[s];
        if (slot.id < 0) {
            // Adding comes before the slot is written: if it throws, the slot stays empty and no
            // id points to a missing entry.
            add(word, packed);
            slot = {hash, size() - 1};
            return {slot.id, true};
        }
        if (slot.hash == hash && holds(m_entries[static_cast<std::size_t>(slot.id)], word, packed))
            return {slot.id, false};
    }
}

// Both buffers keep the same layout even when running out of memory halfway.
void WordPool::add(std::string_view word, const Packed& packed)
{
    const std::size_t start = m_bytes.size();
    try {
        m_bytes.append(word);
        m_upper.append(word);
        m_entries.push_back({packed, start, word.size()});
    } catch (...) {
        m_bytes.resize(start);
        m_upper.resize(start);
        throw;
    }
    for (std::size_t i = start; i < m_upper.size(); ++i)
        m_upper[i] = upperByte(m_upper[i]);
}

void WordPool::grow()
{
    // The new table is filled aside and swapped in last, so a failed allocation leaves the old one
    // usable. The first 1024 slots take 512 words; the next call to intern doubles them.
    std::vector<Slot> bigger(m_slots.empty() ? kFirstSlotCount : m_slots.size() * 2);
    const std::size_t mask = bigger.size() - 1;
    for (const Slot& slot : m_slots) {
        if (slot.id < 0)
            continue;
        std::size_t s = slot.hash & mask;
        while (bigger[s].id >= 0)
            s = (s + 1) & mask;
        bigger[s] = slot;
    }
    m_slots.swap(bigger);
}

} // namespace keyloom::words
