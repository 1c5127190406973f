#include "crawl/RobotsHeader.h"

#include "base/ByteText.h"

#include <algorithm>
#include <iterator>

namespace keyloom::crawl {

namespace {

// Directives written "name: value", whose name is no user agent.
constexpr std::string_view kValuedDirectives[] = {"unavailable_after", "max-snippet", "max-image-preview",
                                                  "max-video-preview"};

bool isValuedDirective(std::string_view name)
{
    return std::find(std::begin(kValuedDirectives), std::end(kValuedDirectives), name) != std::end(kValuedDirectives);
}

// A user agent's name is one token: letters, digits and "-_.".
bool isAgentName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}

void readValue(std::string_view value, std::vector<RobotsDirective>& into)
{
    const std::string text = base::toLowerAscii(value);
    std::string agent; // a named agent binds the directives after it in the same value
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string token(base::trimWhiteSpace(std::string_view(text).substr(start, end - start)));
        start = end + 1;
        if (const std::size_t colon = token.find(':'); colon != std::string::npos) {
            const std::string name(base::trimWhiteSpace(std::string_view(token).substr(0, colon)));
            if (isValuedDirective(name)) {
                token = name;
            } else if (isAgentName(name)) {
                agent = name;
                token = std::string(base::trimWhiteSpace(std::string_view(token).substr(colon + 1)));
            }
            // else a piece of a directive's value holding a colon (a time of day): kept as it is, matching nothing
        }
        if (!token.empty())
            into.push_back({agent, token});
    }
}

} // namespace

std::vector<RobotsDirective> robotsHeaderDirectives(const std::vector<std::string>& values)
{
    std::vector<RobotsDirective> directives;
    for (const std::string& value : values)
        readValue(value, directives);
    return directives;
}

std::vector<std::string> noindexAgents(const std::vector<std::string>& values)
{
    std::vector<std::string> agents;
    for (const RobotsDirective& d : robotsHeaderDirectives(values))
        if ((d.directive == "noindex" || d.directive == "none") &&
            std::find(agents.begin(), agents.end(), d.agent) == agents.end())
            agents.push_back(d.agent);
    return agents;
}

std::string productToken(std::string_view userAgent)
{
    const std::string_view agent = base::trimWhiteSpace(userAgent);
    return base::toLowerAscii(agent.substr(0, agent.find_first_of("/ \t")));
}

} // namespace keyloom::crawl
