#include "words/WordList.h"

#include <algorithm>
#include <cstring>

namespace keyloom::words {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::size_t kRoomStep = 256 * 1024;

// Eight bytes at once: every byte a-z gets its 0x20 bit cleared. Each byte is
// tested on its low seven bits, where adding the offsets below cannot carry
// into the next byte; bytes with the high bit set are never letters.
std::uint64_t upperEight(std::uint64_t x)
{
    const std::uint64_t low7 = x & (0x7F * kEveryByte);
    const std::uint64_t atLeastA = low7 + (0x80 - 'a') * kEveryByte;
    const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * kEveryByte;
    const std::uint64_t isLower = atLeastA & ~aboveZ & ~x & (0x80 * kEveryByte);
    return x ^ (isLower >> 2);
}

char upperByte(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

char lowerByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

void upperInPlace(char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, p + i, sizeof v);
        v = upperEight(v);
        std::memcpy(p + i, &v, sizeof v);
    }
    for (; i < n; ++i)
        p[i] = upperByte(p[i]);
}

} // namespace

WordList::Adder::Adder(WordList& list, std::string_view source)
    : m_list(list), m_sourceBegin(reinterpret_cast<std::uintptr_t>(source.data())),
      m_sourceEnd(m_sourceBegin + source.size())
{
}

char* WordList::Adder::copyExactly(std::string_view word)
{
    if (m_list.holds(word)) {
        // Making room may move the buffer the word is in.
        const std::string own(word);
        return copyExactly(own);
    }
    m_list.makeRoom(word.size());
    char* const to = m_list.m_bytes.data() + m_list.m_used;
    if (!word.empty())
        std::memcpy(to, word.data(), word.size());
    m_list.m_used += word.size();
    return to;
}

std::string_view WordList::Adder::addLowerCase(std::string_view word)
{
    char* const p = copy(word);
    for (std::size_t i = 0; i < word.size(); ++i)
        p[i] = lowerByte(p[i]);
    return stored(p, word.size());
}

void WordList::clear()
{
    // Release the memory too: a large page's list should not outlive its scan.
    m_used = 0;
    std::string().swap(m_bytes);
    std::string().swap(m_upper);
    std::vector<std::int64_t>().swap(m_ends);
}

void WordList::reserve(std::size_t bytes, std::size_t words)
{
    m_bytes.reserve(m_used + bytes + kFixedCopy);
    m_upper.reserve(m_upper.size() + bytes);
    m_ends.reserve(m_ends.size() + words);
}

void WordList::append(std::string_view word)
{
    appendAll(word, [word](Adder& adder) { adder.add(word); });
}

bool WordList::holds(std::string_view word) const
{
    const auto from = reinterpret_cast<std::uintptr_t>(word.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(m_bytes.data());
    return !word.empty() && from >= begin && from < begin + m_bytes.size();
}

// Room for a word of `length` bytes and the fixed copy's overrun. The room
// grows in steps small enough to stay in cache between being cleared and
// being written.
void WordList::makeRoom(std::size_t length)
{
    const std::size_t needed = m_used + std::max(length, kFixedCopy);
    if (needed > m_bytes.size())
        m_bytes.resize(std::max(needed, m_bytes.size() + kRoomStep));
}

// Drops the spare room and brings the upper-case buffer, which trails the
// word buffer only inside appendAll, up to date.
void WordList::finishAppending()
{
    m_bytes.resize(m_used);
    const std::size_t from = m_upper.size();
    m_upper.append(m_bytes, from);
    upperInPlace(m_upper.data() + from, m_upper.size() - from);
}

void WordList::truncate(std::size_t words)
{
    const auto bytes = static_cast<std::size_t>(words == 0 ? 0 : m_ends[words - 1]);
    m_ends.resize(words);
    m_used = bytes;
    m_bytes.resize(bytes);
    m_upper.resize(std::min(m_upper.size(), bytes));
}

} // namespace keyloom::words
