/*
 * Gives uriparser its memory by moving a mark through a fixed buffer, with separate heap blocks
 * for what no longer fits. The static callbacks find their object through the manager's userData
 * and pass on to allocate and reallocate. Single frees do nothing; everything goes back at once
 * when the thread's outermost UriScratchScope ends. Results that use this memory must therefore
 * not outlive that scope.
 */
#include "graph/UriScratchMemory.h"

#include <cstring>
#include <limits>

namespace keyloom::graph {

namespace {

constexpr std::size_t kBufferBytes = 16 * 1024;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

// Each block starts with its size, so that a realloc knows what to copy.
constexpr std::size_t kHeader = kAlignment;

// Up to the next multiple of the alignment: where that is 16, 20 becomes 32 and 32 stays.
std::size_t roundedUp(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

UriScratchMemory& self(UriMemoryManager* manager) { return *static_cast<UriScratchMemory*>(manager->userData); }

} // namespace

UriScratchMemory::UriScratchMemory() : m_buffer(std::make_unique<std::byte[]>(kBufferBytes))
{
    m_manager.malloc = &onMalloc;
    m_manager.calloc = &onCalloc;
    m_manager.realloc = &onRealloc;
    m_manager.reallocarray = &onReallocarray;
    m_manager.free = &onFree;
    // The manager points back at this very object, which is why it must not be copied.
    m_manager.userData = this;
}

void UriScratchMemory::release()
{
    // The buffer itself is kept for the next address; only the overflow blocks are freed.
    m_used = 0;
    m_overflow.clear();
}

// Counts headers and padding in the buffer, but not the overflow blocks.
std::size_t UriScratchMemory::bytesHeld() const { return m_used; }

void* UriScratchMemory::allocate(std::size_t size)
{
    // Leaves room for the header and the rounding, so that the sum below cannot wrap round to a
    // small number.
    if (size > std::numeric_limits<std::size_t>::max() - 2 * kHeader)
        return nullptr;
    const std::size_t needed = kHeader + roundedUp(size);
    std::byte* block = nullptr;
    // m_used never exceeds kBufferBytes, so the subtraction can't wrap. It grows by multiples of
    // the alignment, which keeps each block aligned.
    if (needed <= kBufferBytes - m_used) {
        block = m_buffer.get() + m_used;
        m_used += needed;
    } else {
        // The caller is a C library that expects null on failure, not an exception.
        auto own = std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[needed]);
        if (!own)
            return nullptr;
        block = own.get();
        m_overflow.push_back(std::move(own));
    }
    std::memcpy(block, &size, sizeof size);
    return block + kHeader;
}

void* UriScratchMemory::reallocate(void* old, std::size_t size)
{
    if (!old)
        return allocate(size);
    std::size_t oldSize = 0;
    std::memcpy(&oldSize, static_cast<std::byte*>(old) - kHeader, sizeof oldSize);
    // A smaller size keeps the block and its recorded size, so growing back within that size needs
    // no copy.
    if (size <= oldSize)
        return old;
    void* grown = allocate(size);
    if (grown)
        std::memcpy(grown, old, oldSize);
    return grown;
}

void* UriScratchMemory::onMalloc(UriMemoryManager* manager, std::size_t size) { return self(manager).allocate(size); }

void* UriScratchMemory::onCalloc(UriMemoryManager* manager, std::size_t count, std::size_t size)
{
    // Dividing first finds a product too large for size_t before it is computed.
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size)
        return nullptr;
    void* memory = self(manager).allocate(count * size);
    if (memory)
        std::memset(memory, 0, count * size);
    return memory;
}

void* UriScratchMemory::onRealloc(UriMemoryManager* manager, void* old, std::size_t size)
{
    return self(manager).reallocate(old, size);
}

void* UriScratchMemory::onReallocarray(UriMemoryManager* manager, void* old, std::size_t count, std::size_t size)
{
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size)
        return nullptr;
    return self(manager).reallocate(old, count * size);
}

void UriScratchMemory::onFree(UriMemoryManager*, void*) {} // all of it goes back at the release

namespace {

// One object per thread, made at its first use, so allocations need no lock.
UriScratchMemory& threadScratch()
{
    thread_local UriScratchMemory memory;
    return memory;
}

} // namespace

UriScratchScope::UriScratchScope() : m_memory(threadScratch()) { m_memory.enter(); }

// An inner scope only lowers the depth, as the outer one may still be using its blocks.
UriScratchScope::~UriScratchScope()
{
    if (m_memory.leave())
        m_memory.release();
}

} // namespace keyloom::graph
