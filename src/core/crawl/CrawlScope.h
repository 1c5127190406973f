#pragma once
// Which addresses a crawl follows: those on a start address's host (scheme
// and port as the start gives them), narrowed by --include and --exclude globs.

#include "crawl/CrawlSettings.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::crawl {

class CrawlScope {
public:
    CrawlScope(const std::vector<std::string>& starts, std::vector<std::string> includes,
               std::vector<std::string> excludes);

    bool follows(std::string_view address) const;
    // Whether the address is on one of the start addresses' hosts, whatever the globs say.
    bool onStartHost(std::string_view address) const;

private:
    std::set<std::string> m_origins;
    std::vector<std::string> m_includes;
    std::vector<std::string> m_excludes;
};

} // namespace keyloom::crawl
