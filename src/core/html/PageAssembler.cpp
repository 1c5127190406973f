#include "html/PageAssembler.h"

#include <algorithm>

namespace keyloom::html {

namespace {

// Up to this many white-space bytes directly after a removed tag go with it.
constexpr std::int64_t kTrailingWhiteSpace = 33;

} // namespace

PageAssembler::PageAssembler(const DocumentCache& cache)
    : m_page(cache.bytes().data(), static_cast<std::size_t>(std::clamp<std::int64_t>(
                                       cache.length(), 0, static_cast<std::int64_t>(cache.bytes().size())))),
      m_removed(m_page.size(), false)
{
    m_output.reserve(m_page.size() + 4096);
}

void PageAssembler::clearSpan(std::int64_t start, std::int64_t end)
{
    if (start < 0 || end < 0)
        return;
    const auto length = static_cast<std::int64_t>(m_page.size());
    for (std::int64_t p = start; p < std::min(end, length); ++p)
        m_removed[static_cast<std::size_t>(p)] = true;
    // A byte an earlier span already removed counts as white space here, so
    // the order in which overlapping spans are cleared does not matter.
    for (std::int64_t p = end; p < std::min(end + kTrailingWhiteSpace, length); ++p) {
        const auto index = static_cast<std::size_t>(p);
        if (!m_removed[index] && static_cast<unsigned char>(m_page[index]) > ' ')
            break;
        m_removed[index] = true;
    }
}

std::int64_t PageAssembler::copySpan(std::int64_t from, std::int64_t to)
{
    if (from < to) {
        const std::int64_t end = std::min(to + 1, static_cast<std::int64_t>(m_page.size()));
        std::int64_t p = std::max<std::int64_t>(from, 0);
        while (p < end) {
            while (p < end && m_removed[static_cast<std::size_t>(p)])
                ++p;
            const std::int64_t runStart = p;
            while (p < end && !m_removed[static_cast<std::size_t>(p)])
                ++p;
            m_output.append(m_page.substr(static_cast<std::size_t>(runStart), static_cast<std::size_t>(p - runStart)));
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
