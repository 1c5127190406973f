#pragma once

#include "base/LoadedBytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace keyloom::testing {
struct DocumentCacheTestAccess;
}

namespace keyloom::html {

// Position of the "<" of the last opening and closing tag of one section; -1
// when the latest pass met none.
struct Section {
    std::int64_t openPos = -1;
    std::int64_t closePos = -1;
};

// How many zero bytes follow the page in the cache. They are never part of the
// page and never written; the scanners read them as the end of the page.
enum class SpareBytes : std::size_t {
    None = 0,      // a cache in its tightest form; the scanners still never read past it
    AfterLoad = 1, // a page read from a file or rebuilt
    AfterEdit = 5, // a page taken back from the editor
};

// The page in memory: the bytes every scan reads (the page, then spare zero
// bytes), the scan cursor and the section positions. The bytes, the page length
// and the spare bytes change together, only through setPage, takePage and clearPage.
// The bytes never change once set, so copies of a cache share them: a rescan's
// copy of the shown page costs no second page.
class DocumentCache {
public:
    // Replaces the page: the cache holds `page` followed by `spare` zero bytes.
    void setPage(std::string_view page, SpareBytes spare = SpareBytes::AfterLoad)
    {
        std::string bytes;
        bytes.reserve(page.size() + static_cast<std::size_t>(spare));
        bytes.assign(page);
        takePage(base::LoadedBytes(std::move(bytes)), spare);
    }

    // The same, taking over the page's bytes instead of copying them.
    void takePage(base::LoadedBytes&& page, SpareBytes spare = SpareBytes::AfterLoad)
    {
        const auto length = static_cast<std::int64_t>(page.size());
        page.appendZeros(static_cast<std::size_t>(spare));
        m_bytes = std::make_shared<const base::LoadedBytes>(std::move(page));
        m_length = length;
    }

    // No page: length 0, no bytes.
    void clearPage()
    {
        m_bytes = noBytes();
        m_length = 0;
    }

    // The page and the spare bytes after it.
    std::string_view bytes() const { return m_bytes->view(); }
    // The page's length N: positions 0..N-1 are the page.
    std::int64_t length() const { return m_length; }
    // The bytes themselves, for work that may outlive this cache (they never change).
    std::shared_ptr<const base::LoadedBytes> sharedBytes() const { return m_bytes; }
    // The page alone, without the spare bytes.
    std::string_view text() const { return bytes().substr(0, static_cast<std::size_t>(m_length)); }

    unsigned char byteAt(std::int64_t p) const
    {
        return static_cast<unsigned char>(bytes()[static_cast<std::size_t>(p)]);
    }

    std::int64_t cursor = 0;
    std::int64_t scanLimit = -1;

    Section htmlSection;
    Section headSection;
    Section bodySection;

private:
    friend struct testing::DocumentCacheTestAccess;

    static std::shared_ptr<const base::LoadedBytes> noBytes()
    {
        static const auto none = std::make_shared<const base::LoadedBytes>();
        return none;
    }

    std::shared_ptr<const base::LoadedBytes> m_bytes = noBytes();
    std::int64_t m_length = 0;
};

} // namespace keyloom::html
