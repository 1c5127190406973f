#include "html/PageAssembler.h"

#include <algorithm>
#include <cstring>

namespace keyloom::html {

namespace {

// Up to this many white-space bytes directly after a cleared tag go with it.
constexpr std::int64_t kTrailingWhiteSpace = 33;

} // namespace

PageAssembler::PageAssembler(const DocumentCache& cache)
{
    const std::int64_t length =
        std::clamp<std::int64_t>(cache.length(), 0, static_cast<std::int64_t>(cache.bytes().size()));
    m_page.assign(cache.bytes(), 0, static_cast<std::size_t>(length));
    m_output.reserve(m_page.size() + 4096);
}

void PageAssembler::clearSpan(std::int64_t start, std::int64_t end)
{
    if (start < 0 || end < 0)
        return;
    const auto length = static_cast<std::int64_t>(m_page.size());
    for (std::int64_t p = start; p < std::min(end, length); ++p)
        m_page[static_cast<std::size_t>(p)] = '\0';
    for (std::int64_t p = end; p < std::min(end + kTrailingWhiteSpace, length); ++p) {
        if (static_cast<unsigned char>(m_page[static_cast<std::size_t>(p)]) > ' ')
            break;
        m_page[static_cast<std::size_t>(p)] = '\0';
    }
}

std::int64_t PageAssembler::copySpan(std::int64_t from, std::int64_t to)
{
    if (from < to) {
        std::int64_t p = std::max<std::int64_t>(from, 0);
        const std::int64_t end = std::min(to + 1, static_cast<std::int64_t>(m_page.size()));
        const char* data = m_page.data();
        while (p < end) {
            const void* zero = std::memchr(data + p, '\0', static_cast<std::size_t>(end - p));
            const std::int64_t stop = zero == nullptr ? end : static_cast<const char*>(zero) - data;
            m_output.append(data + p, static_cast<std::size_t>(stop - p));
            p = stop + 1;
        }
    }
    return static_cast<std::int64_t>(m_output.size());
}

std::int64_t PageAssembler::appendText(std::string_view text)
{
    m_output.append(text);
    return static_cast<std::int64_t>(m_output.size());
}

} // namespace keyloom::html
