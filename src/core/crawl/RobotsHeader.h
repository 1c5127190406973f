#pragma once
// The directives of X-Robots-Tag headers, with the user agent each binds:
//   X-Robots-Tag: noindex, nofollow             every robot
//   X-Robots-Tag: googlebot: noindex, nofollow  googlebot only (both directives)
//   X-Robots-Tag: unavailable_after: 2027-06-01 a directive with a value, no agent

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::crawl {

struct RobotsDirective {
    std::string agent;     // lower case; "" for every robot
    std::string directive; // lower case, without its value ("max-snippet")
};

// Every directive of the values, in order.
std::vector<RobotsDirective> robotsHeaderDirectives(const std::vector<std::string>& values);

// The agents told noindex (or none), each once, in order; "" stands for every robot.
std::vector<std::string> noindexAgents(const std::vector<std::string>& values);

// The product name of a User-Agent ("Keyloom/2.1 (+https://...)" -> "keyloom"), lower case.
std::string productToken(std::string_view userAgent);

} // namespace keyloom::crawl
