/*
 * Reads a robots.txt once into the rules that apply to one crawler, then answers for single paths.
 * The constructor collects the "*" groups and the groups naming the token side by side and keeps
 * one of the two sets at the end, since a named group may come after a "*" group. allows then
 * tries each kept rule with matches and lets the longest pattern decide.
 */
#include "graph/RobotsRules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace keyloom::graph {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// Whether the pattern matches the start of the path ("*" any run, "$" the end).
bool matches(std::string_view pattern, std::string_view path)
{
    // Positions in the path the pattern so far can end at; a pattern of robots.txt is short.
    std::vector<bool> at(path.size() + 1, false);
    // All end positions are carried along together, so several "*" need no backtracking. For
    // "/a*c" on "/abc/d" the sets are {0}, {1}, {2}, {2..6} and {4}; a position is left, so the
    // pattern matches. With "$" added it fails, as 6, the path's end, is not in the set.
    at[0] = true;
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        const char c = pattern[p];
        std::vector<bool> next(path.size() + 1, false);
        if (c == '$' && p + 1 == pattern.size())
            return at[path.size()];
        if (c == '*') {
            bool reached = false;
            for (std::size_t i = 0; i <= path.size(); ++i)
                next[i] = reached = reached || at[i];
        } else {
            for (std::size_t i = 0; i < path.size(); ++i)
                next[i + 1] = at[i] && path[i] == c;
        }
        at = std::move(next);
        if (std::find(at.begin(), at.end(), true) == at.end())
            return false;
    }
    return true;
}

// A Crawl-delay's seconds ("2", "0.5"); none for anything else.
std::optional<double> delaySeconds(std::string_view value)
{
    const std::string text(value);
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The whole value must be a number, so "2s" gives none. Writing !(seconds >= 0) also turns
    // away NaN, which strtod accepts as text.
    if (text.empty() || end != text.c_str() + text.size() || !(seconds >= 0) || seconds > 86400)
        return std::nullopt;
    return seconds;
}

} // namespace

RobotsRules::RobotsRules(std::string_view text) : RobotsRules(text, "") {}

RobotsRules::RobotsRules(std::string_view text, std::string_view userAgent)
{
    const std::string token = lower(userAgent);
    // What the "*" groups and the groups naming the token say; the named ones win when there are any.
    struct Groups {
        std::vector<Rule> rules;
        std::optional<double> crawlDelay;
        bool seen = false;
    } star, named;
    bool inStar = false;
    bool inNamed = false;
    bool lastWasAgent = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Only the first colon splits the line, so a Sitemap address keeps its own. Blank and
        // comment lines have no colon and leave the state of the group untouched.
        line = trimmed(line.substr(0, line.find('#')));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string key = lower(trimmed(line.substr(0, colon)));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (key == "user-agent") {
            const std::string agent = lower(value);
            const bool isStar = agent == "*";
            const bool isNamed = !token.empty() && agent == token;
            // Consecutive User-agent lines share one group, so membership carries over only while
            // lastWasAgent holds. After "User-agent: a" and "User-agent: *", the rules that follow
            // go to both sets for the token "a".
            inStar = (lastWasAgent && inStar) || isStar;
            inNamed = (lastWasAgent && inNamed) || isNamed;
            star.seen = star.seen || isStar;
            named.seen = named.seen || isNamed;
            lastWasAgent = true;
            continue;
        }
        lastWasAgent = false;
        if (key == "sitemap") {
            m_sitemaps.emplace_back(value);
            continue;
        }
        for (auto [in, groups] : {std::pair{inStar, &star}, std::pair{inNamed, &named}}) {
            if (!in)
                continue;
            // An empty Disallow forbids nothing, so it makes no rule; stored, its empty pattern
            // would match every path.
            if ((key == "allow" || key == "disallow") && !value.empty())
                groups->rules.push_back({std::string(value), key == "allow"});
            else if (key == "crawl-delay")
                groups->crawlDelay = delaySeconds(value);
        }
    }
    // A named group wins even when it holds no rules, which then allows every path whatever "*"
    // says.
    Groups& chosen = named.seen ? named : star;
    m_rules = std::move(chosen.rules);
    m_crawlDelay = chosen.crawlDelay;
}

bool RobotsRules::allows(std::string_view path) const
{
    // Length is the pattern's own, wildcards included: for "/a/b/c", Allow "/a/b" (4) beats
    // Disallow "/a" (2). With no matching rule the path is allowed.
    const Rule* best = nullptr;
    for (const Rule& rule : m_rules) {
        if (!matches(rule.pattern, path))
            continue;
        if (!best || rule.pattern.size() > best->pattern.size() ||
            (rule.pattern.size() == best->pattern.size() && rule.allow))
            best = &rule;
    }
    return !best || best->allow;
}

} // namespace keyloom::graph
