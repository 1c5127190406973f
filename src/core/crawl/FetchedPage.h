#pragma once
// One address as the crawl fetched it: every response on the way (redirects
// included), the headers the checks read, the timing and the body.

#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::crawl {

// A redirect response on the way to the page.
struct RedirectHop {
    std::string address;  // the address that answered with the redirect
    int status = 0;       // 301, 302, 303, 307, 308
    std::string location; // resolved against `address`
};

struct FetchedPage {
    std::string requested;              // the address asked for (no fragment)
    std::string address;                // where the redirects ended
    int status = 0;                     // the last response's status; 0 when none came
    std::string error;                  // why no (whole) response came; "" when one did
    std::vector<RedirectHop> redirects; // in order
    bool redirectLoop = false;          // a redirect named an address already on the way
    bool tooManyRedirects = false;

    std::string contentType;     // the Content-Type header as sent
    std::string contentEncoding; // the Content-Encoding header as sent ("" none)
    bool requestAcceptedCompression = true;
    std::vector<std::string> xRobotsTags; // each X-Robots-Tag header's value
    std::vector<std::string> linkHeaders; // each Link header's value
    std::string lastModified;             // the Last-Modified header as sent ("" none)

    double timeToFirstByteMs = 0;
    std::uint64_t transferredBytes = 0; // the body as it came over the wire
    std::string body;                   // decoded; at most the size limit
    bool bodyCutAtLimit = false;

    int depth = 0;          // links from a start address
    std::string linkedFrom; // the first page that linked here; "" for a start address
};

} // namespace keyloom::crawl
