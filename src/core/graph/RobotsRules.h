#pragma once

// What a robots.txt allows the crawlers of every name ("User-agent: *"), or
// one crawler by its product token, as RFC 9309 reads it: the groups naming
// the token (any case) when there are any, else the "*" groups; the longest
// matching rule wins, Allow over Disallow on a tie; "*" matches any run of
// characters and "$" ends a pattern.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::graph {

class RobotsRules {
public:
    RobotsRules() = default;
    explicit RobotsRules(std::string_view text);
    // The rules for the crawler whose product token is `userAgent` ("Keyloom").
    RobotsRules(std::string_view text, std::string_view userAgent);

    // The path (with its query) of an address, percent-encoded as sent.
    bool allows(std::string_view path) const;
    // The Sitemap: lines, as written.
    const std::vector<std::string>& sitemaps() const { return m_sitemaps; }
    // The Crawl-delay of the group that applies, in seconds; none when it names none
    // (or names no number).
    const std::optional<double>& crawlDelay() const { return m_crawlDelay; }

private:
    struct Rule {
        std::string pattern;
        bool allow = false;
    };
    std::vector<Rule> m_rules;
    std::vector<std::string> m_sitemaps;
    std::optional<double> m_crawlDelay;
};

} // namespace keyloom::graph
