#pragma once

// Memory for uriparser's work on one address, taken from a buffer of the
// thread's own and given back whole when the address is done. Resolving a link
// makes about ten small allocations inside the library; from the system's
// allocator, on every page thread at once, they cost more than the resolving.

#include <uriparser/UriBase.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace keyloom::graph {

class UriScratchMemory {
public:
    UriScratchMemory();
    UriScratchMemory(const UriScratchMemory&) = delete;
    UriScratchMemory& operator=(const UriScratchMemory&) = delete;

    // What uriparser's ...Mm functions take; valid while this object lives.
    UriMemoryManager* manager() { return &m_manager; }

    // Everything handed out since the last release may be reused.
    void release();

    // Scopes on one thread nest; only the outermost one releases.
    void enter() { ++m_depth; }
    bool leave() { return --m_depth == 0; }

    std::size_t bytesHeld() const;

private:
    void* allocate(std::size_t size);
    void* reallocate(void* old, std::size_t size);

    static void* onMalloc(UriMemoryManager* manager, std::size_t size);
    static void* onCalloc(UriMemoryManager* manager, std::size_t count, std::size_t size);
    static void* onRealloc(UriMemoryManager* manager, void* old, std::size_t size);
    static void* onReallocarray(UriMemoryManager* manager, void* old, std::size_t count, std::size_t size);
    static void onFree(UriMemoryManager* manager, void* memory);

    UriMemoryManager m_manager{};
    std::unique_ptr<std::byte[]> m_buffer; // reused from address to address
    std::size_t m_used = 0;
    unsigned m_depth = 0;
    std::vector<std::unique_ptr<std::byte[]>> m_overflow; // what did not fit, until the release
};

// The calling thread's scratch memory, released when the outermost scope ends.
class UriScratchScope {
public:
    UriScratchScope();
    ~UriScratchScope();
    UriScratchScope(const UriScratchScope&) = delete;
    UriScratchScope& operator=(const UriScratchScope&) = delete;

    UriMemoryManager* manager() { return m_memory.manager(); }

private:
    UriScratchMemory& m_memory;
};

} // namespace keyloom::graph
