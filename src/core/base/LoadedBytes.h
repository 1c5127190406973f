#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::base {

// A page's bytes, held once and never changed: in memory, or mapped from the
// page's file, which costs neither a copy nor freshly zeroed memory. A mapped
// page reads the file itself, so another program that cuts the file short while
// the page is held makes a read past the new end raise SIGBUS; only a program
// that guards that signal (signalCleanup::guardMappedReads) asks for mapping.
class LoadedBytes {
public:
    // Zero bytes a mapped page always has room for after its end.
    static constexpr std::size_t kSpareRoom = 8;

    LoadedBytes() = default;
    explicit LoadedBytes(std::string bytes) : m_owned(std::move(bytes)) {}
    // The first `size` bytes of the open file `fd`, mapped; nullopt when the
    // system cannot map it (the caller reads it instead).
    [[nodiscard]] static std::optional<LoadedBytes> mapFile(int fd, std::size_t size);

    LoadedBytes(LoadedBytes&& other) noexcept;
    LoadedBytes& operator=(LoadedBytes&& other) noexcept;
    LoadedBytes(const LoadedBytes&) = delete;
    LoadedBytes& operator=(const LoadedBytes&) = delete;
    ~LoadedBytes();

    std::string_view view() const
    {
        return m_mapped != nullptr ? std::string_view(m_mapped, m_mappedSize) : std::string_view(m_owned);
    }
    std::size_t size() const { return view().size(); }
    bool isMapped() const { return m_mapped != nullptr; }

    // Puts `count` zero bytes after those held (at most kSpareRoom on a mapped
    // page); they are part of view() from then on.
    void appendZeros(std::size_t count);

private:
    void unmap();

    std::string m_owned;
    const char* m_mapped = nullptr;
    std::size_t m_mappedSize = 0;
    std::size_t m_mappedLength = 0; // the whole mapping, spare room included
};

} // namespace keyloom::base
