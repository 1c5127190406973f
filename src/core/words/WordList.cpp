#include "words/WordList.h"

#include <algorithm>
#include <cstring>

namespace keyloom::words {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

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

std::string_view WordList::Adder::stored(std::size_t start)
{
    m_list.m_ends.push_back(static_cast<std::int64_t>(m_list.m_bytes.size()));
    return std::string_view(m_list.m_bytes).substr(start);
}

std::string_view WordList::Adder::add(std::string_view word)
{
    const std::size_t start = m_list.m_bytes.size();
    m_list.m_bytes.append(word);
    return stored(start);
}

std::string_view WordList::Adder::addLowerCase(std::string_view word)
{
    const std::size_t start = m_list.m_bytes.size();
    m_list.m_bytes.append(word);
    char* p = m_list.m_bytes.data() + start;
    for (std::size_t i = 0; i < word.size(); ++i)
        p[i] = lowerByte(p[i]);
    return stored(start);
}

void WordList::clear()
{
    // Release the memory too: a large page's list should not outlive its scan.
    std::string().swap(m_bytes);
    std::string().swap(m_upper);
    std::vector<std::int64_t>().swap(m_ends);
}

void WordList::reserve(std::size_t bytes, std::size_t words)
{
    m_bytes.reserve(m_bytes.size() + bytes);
    m_upper.reserve(m_upper.size() + bytes);
    m_ends.reserve(m_ends.size() + words);
}

void WordList::append(std::string_view word)
{
    appendAll([word](Adder& adder) { adder.add(word); });
}

// The upper-case buffer trails the word buffer only inside appendAll.
void WordList::catchUpUpper()
{
    const std::size_t from = m_upper.size();
    m_upper.append(m_bytes, from);
    upperInPlace(m_upper.data() + from, m_upper.size() - from);
}

void WordList::truncate(std::size_t words)
{
    const auto bytes = static_cast<std::size_t>(words == 0 ? 0 : m_ends[words - 1]);
    m_ends.resize(words);
    m_bytes.resize(bytes);
    m_upper.resize(std::min(m_upper.size(), bytes));
}

} // namespace keyloom::words
