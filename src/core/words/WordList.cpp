#include "words/WordList.h"

namespace keyloom::words {

void WordList::clear()
{
    // Release the memory too: a large page's list should not outlive its scan.
    m_pool.clear();
    std::vector<Id>().swap(m_ids);
}

} // namespace keyloom::words
