/*
 * Cuts a run of items into consecutive batches, bounded by count and weight, and stores where each
 * starts plus the end.
 */
#include "base/Batches.h"

#include <algorithm>

namespace keyloom::base {

Batches::Batches(std::size_t count, std::size_t most, std::size_t enough,
                 const std::function<std::size_t(std::size_t)>& weightOf)
{
    most = std::max<std::size_t>(most, 1);
    m_starts.push_back(0);
    std::size_t items = 0;
    std::size_t weight = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t own = weightOf(i);
        // An item heavier than enough gets a batch alone. Weights 5, 5, 5 with enough 10 give the
        // starts 0, 2, 3.
        if (items > 0 && (items == most || weight + own > enough)) {
            m_starts.push_back(i);
            items = 0;
            weight = 0;
        }
        ++items;
        weight += own;
    }
    if (count > 0)
        m_starts.push_back(count);
}

} // namespace keyloom::base
