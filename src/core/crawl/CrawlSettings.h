#pragma once
// What a crawl fetches and how fast: the start addresses, the addresses it may
// follow, its limits and how it presents itself to the servers.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::crawl {

// Whether a text can stand in a request's header: a control character (a line
// break above all) would end the header line and start another.
inline bool sendableInHeader(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

struct CrawlSettings {
    std::vector<std::string> starts;
    // Also start from each host's sitemaps: those robots.txt names, else /sitemap.xml.
    bool fromSitemaps = false;
    // Address globs ("*" any run, "?" one character, "[...]" a set): with any
    // include, only matching addresses are followed; an exclude match is never.
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    std::size_t maxPages = 10'000;
    std::optional<std::size_t> maxDepth; // links from a start address; none: no limit
    unsigned concurrencyPerHost = 4;
    std::chrono::milliseconds delay{0};        // between the starts of two requests to one host
    std::chrono::milliseconds timeout{30'000}; // for one response, connection included
    std::uint64_t maxBytes = 10 * 1024 * 1024; // of one decoded body
    int maxRedirects = 10;
    bool obeyRobots = true;
    std::string userAgent = "Keyloom"; // sent as User-Agent; its product token is looked for in robots.txt
    bool insecure = false;             // accept a certificate that does not verify (a staging site)
    // The longest Crawl-delay honoured; a longer one is cut to it (and said).
    std::chrono::milliseconds maxCrawlDelay{60'000};
};

} // namespace keyloom::crawl
