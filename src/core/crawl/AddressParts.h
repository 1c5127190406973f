#pragma once
// The parts of an http(s) address a crawl needs: its origin (which host's
// robots.txt and politeness apply) and the path with its query that
// robots.txt rules match.

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::crawl {

struct AddressParts {
    std::string origin;       // "https://example.org" or "http://127.0.0.1:8080", scheme and host in lower case
    std::string host;         // without the port
    std::string pathAndQuery; // "/a/b.html?x=1", as sent
};

// None for an address that is not absolute http or https.
std::optional<AddressParts> addressParts(std::string_view address);

} // namespace keyloom::crawl
