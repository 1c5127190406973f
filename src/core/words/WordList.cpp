#include "words/WordList.h"

#include "words/TextUtil.h"

namespace keyloom::words {

void WordList::clear()
{
    // Release the memory too: a large page's list should not outlive its scan.
    std::string().swap(m_bytes);
    std::string().swap(m_upper);
    std::vector<std::int64_t>().swap(m_ends);
}

void WordList::append(std::string_view word)
{
    const std::size_t start = m_bytes.size();
    m_bytes.append(word);
    m_upper.resize(start + word.size());
    char* upper = m_upper.data() + start;
    for (std::size_t i = 0; i < word.size(); ++i)
        upper[i] = upperAscii(word[i]);
    m_ends.push_back(static_cast<std::int64_t>(m_bytes.size()));
}

std::string_view WordList::entry(const std::string& buffer, std::int64_t i) const
{
    if (i < 0 || i >= size())
        return {};
    const auto index = static_cast<std::size_t>(i);
    const std::int64_t start = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(buffer).substr(static_cast<std::size_t>(start),
                                           static_cast<std::size_t>(m_ends[index] - start));
}

} // namespace keyloom::words
