#include "base/LargeBuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace keyloom::base {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

} // namespace

void preferLargePages(std::string& buffer)
{
#if defined(MADV_HUGEPAGE)
    if (buffer.capacity() < 4 * kLargePage)
        return;
    // Only whole large pages inside the buffer's own room are advised.
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t end = begin + buffer.capacity();
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = end & ~(kLargePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE); // a hint: failure changes nothing
#else
    (void)buffer;
#endif
}

} // namespace keyloom::base
