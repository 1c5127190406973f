/*
 * Decides whether an address belongs to the crawl, by its origin first and the globs second. The
 * constructor reduces the start addresses to a set of origins; one that does not parse adds none.
 */
#include "crawl/CrawlScope.h"

#include "crawl/AddressParts.h"

#include <fnmatch.h>

#include <algorithm>

namespace keyloom::crawl {

namespace {

bool matchesAny(const std::vector<std::string>& globs, const std::string& address)
{
    // Without flags, fnmatch lets "*" run across slashes, and the glob must match the whole
    // address, not a part of it.
    return std::any_of(globs.begin(), globs.end(),
                       [&](const std::string& glob) { return ::fnmatch(glob.c_str(), address.c_str(), 0) == 0; });
}

} // namespace

CrawlScope::CrawlScope(const std::vector<std::string>& starts, std::vector<std::string> includes,
                       std::vector<std::string> excludes)
    : m_includes(std::move(includes)), m_excludes(std::move(excludes))
{
    for (const std::string& start : starts)
        if (const auto parts = addressParts(start))
            m_origins.insert(parts->origin);
}

bool CrawlScope::onStartHost(std::string_view address) const
{
    const auto parts = addressParts(address);
    return parts && m_origins.count(parts->origin) > 0;
}

bool CrawlScope::follows(std::string_view address) const
{
    if (!onStartHost(address))
        return false;
    const std::string text(address);
    if (!m_includes.empty() && !matchesAny(m_includes, text))
        return false;
    // An exclude is looked at last, so it wins over an include that matches too.
    return !matchesAny(m_excludes, text);
}

} // namespace keyloom::crawl
