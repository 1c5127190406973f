#pragma once

#include "crawl/CrawlSettings.h"
#include "crawl/FolderMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::shell {

// The bounds the dialog's fields keep to; the command line's crawl takes the same.
inline constexpr unsigned kMaxConcurrency = 64;
inline constexpr std::int64_t kMaxDelayMs = 3'600'000;
inline constexpr std::int64_t kMaxTimeoutSeconds = 3600;
inline constexpr std::uint64_t kLeastMaxBytes = 1024;

// What File > Crawl Site... asks for: where to start, how far and how fast to
// go, which addresses to follow, and which folders hold the files that make
// the pages.
struct CrawlRequest {
    std::string start;
    std::size_t maxPages = 500;
    std::optional<std::size_t> maxDepth; // none: no limit
    unsigned concurrency = 4;            // requests at once to the host
    std::int64_t delayMs = 0;            // between two requests to the host
    bool obeyRobots = true;
    bool acceptAnyCertificate = false;         // a staging site's certificate that does not verify
    std::vector<std::string> mappings;         // URL=FOLDER
    std::vector<std::string> includes;         // address globs: with any, only matching addresses are followed
    std::vector<std::string> excludes;         // address globs never followed
    std::int64_t timeoutSeconds = 30;          // for one response
    std::uint64_t maxBytes = 10 * 1024 * 1024; // of one decoded response
    std::string userAgent;                     // "": Keyloom/VERSION
};

// Why the request cannot run ("" when it can): an address that is not an
// absolute http or https one, a limit out of its bounds, a glob with a space
// (no address has one), a user agent that cannot be sent as a header, or a
// mapping that is not URL=FOLDER.
std::string crawlRequestProblem(const CrawlRequest& request);

// The engine's settings for a request that has no problem.
crawl::CrawlSettings crawlSettingsOf(const CrawlRequest& request);

// The request's mappings; none when one of them is not URL=FOLDER.
std::optional<std::vector<crawl::FolderMapping>> folderMappingsOf(const CrawlRequest& request, std::string& problem);

} // namespace keyloom::shell
