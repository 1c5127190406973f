#pragma once

// What a robots.txt allows the crawlers of every name ("User-agent: *"), as
// RFC 9309 reads it: the longest matching rule wins, Allow over Disallow on a
// tie; "*" matches any run of characters and "$" ends a pattern.

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::graph {

class RobotsRules {
public:
    RobotsRules() = default;
    explicit RobotsRules(std::string_view text);

    // The path (with its query) of an address, percent-encoded as sent.
    bool allows(std::string_view path) const;
    // The Sitemap: lines, as written.
    const std::vector<std::string>& sitemaps() const { return m_sitemaps; }

private:
    struct Rule {
        std::string pattern;
        bool allow = false;
    };
    std::vector<Rule> m_rules;
    std::vector<std::string> m_sitemaps;
};

} // namespace keyloom::graph
