#include "graph/RobotsRules.h"

#include <algorithm>
#include <cctype>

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

} // namespace

RobotsRules::RobotsRules(std::string_view text)
{
    bool inStarGroup = false;
    bool lastWasAgent = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = trimmed(line.substr(0, line.find('#')));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string key = lower(trimmed(line.substr(0, colon)));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (key == "user-agent") {
            const bool star = value == "*";
            inStarGroup = lastWasAgent ? inStarGroup || star : star;
            lastWasAgent = true;
            continue;
        }
        lastWasAgent = false;
        if (key == "sitemap")
            m_sitemaps.emplace_back(value);
        else if (inStarGroup && (key == "allow" || key == "disallow") && !value.empty())
            m_rules.push_back({std::string(value), key == "allow"});
    }
}

bool RobotsRules::allows(std::string_view path) const
{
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
