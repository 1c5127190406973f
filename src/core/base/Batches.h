#pragma once

// Items cut into consecutive batches for a pool's tasks: a few items a task,
// as handing out a task costs more than one small item, and fewer where heavy
// items would otherwise leave one task with most of the work.

#include <cstddef>
#include <functional>
#include <vector>

namespace keyloom::base {

class Batches {
public:
    // At most `most` items a batch, and no item that would bring the batch's weight
    // (the sum of weightOf(i)) over `enough`: an item that heavy is a batch of its own.
    Batches(std::size_t count, std::size_t most, std::size_t enough,
            const std::function<std::size_t(std::size_t)>& weightOf);

    std::size_t size() const { return m_starts.size() - 1; }
    std::size_t begin(std::size_t batch) const { return m_starts[batch]; }
    std::size_t end(std::size_t batch) const { return m_starts[batch + 1]; }

private:
    std::vector<std::size_t> m_starts; // each batch's first item, then the count
};

} // namespace keyloom::base
