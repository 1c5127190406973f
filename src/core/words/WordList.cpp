#include "words/WordList.h"

namespace keyloom::words {

void WordList::clear()
{
    // Release the memory too: a large page's list should not outlive its scan.
    m_pool.clear();
    std::vector<std::int64_t>().swap(m_ids);
}

WordPool::Interned WordList::appendInterned(std::string_view word)
{
    const WordPool::Interned interned = m_pool.intern(word);
    m_ids.push_back(interned.id);
    return interned;
}

} // namespace keyloom::words
