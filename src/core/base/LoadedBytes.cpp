#include "base/LoadedBytes.h"

#include <stdexcept>
#include <utility>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace keyloom::base {

LoadedBytes::LoadedBytes(LoadedBytes&& other) noexcept
    : m_owned(std::move(other.m_owned)), m_mapped(std::exchange(other.m_mapped, nullptr)),
      m_mappedSize(std::exchange(other.m_mappedSize, 0)), m_mappedLength(std::exchange(other.m_mappedLength, 0))
{
}

LoadedBytes& LoadedBytes::operator=(LoadedBytes&& other) noexcept
{
    if (this != &other) {
        unmap();
        m_owned = std::move(other.m_owned);
        m_mapped = std::exchange(other.m_mapped, nullptr);
        m_mappedSize = std::exchange(other.m_mappedSize, 0);
        m_mappedLength = std::exchange(other.m_mappedLength, 0);
    }
    return *this;
}

LoadedBytes::~LoadedBytes() { unmap(); }

void LoadedBytes::appendZeros(std::size_t count)
{
    if (m_mapped == nullptr) {
        m_owned.append(count, '\0');
        return;
    }
    if (m_mappedSize + count > m_mappedLength)
        throw std::length_error("LoadedBytes: more zero bytes than a mapped page has room for");
    m_mappedSize += count;
}

#if defined(__unix__)

std::optional<LoadedBytes> LoadedBytes::mapFile(int fd, std::size_t size)
{
    if (size == 0)
        return std::nullopt;
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t length = (size + kSpareRoom + pageSize - 1) / pageSize * pageSize;
    // Zero pages over the whole length first, then the file over its start:
    // the spare room is the zeros the system puts after a file's end in its
    // last page or, when the file ends on a page boundary, the next zero page.
    void* room = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        return std::nullopt;
    if (::mmap(room, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        ::munmap(room, length);
        return std::nullopt;
    }
    LoadedBytes bytes;
    bytes.m_mapped = static_cast<const char*>(room);
    bytes.m_mappedSize = size;
    bytes.m_mappedLength = length;
    return bytes;
}

void LoadedBytes::unmap()
{
    if (m_mapped != nullptr)
        ::munmap(const_cast<char*>(m_mapped), m_mappedLength);
    m_mapped = nullptr;
    m_mappedSize = 0;
    m_mappedLength = 0;
}

#else

std::optional<LoadedBytes> LoadedBytes::mapFile(int, std::size_t) { return std::nullopt; }

void LoadedBytes::unmap() {}

#endif

} // namespace keyloom::base
