#pragma once

#include "crawl/CrawlSettings.h"
#include "crawl/FolderMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::shell {

// What File > Crawl Site... asks for: where to start, how far and how fast to
// go, and which folders hold the files that make the pages.
struct CrawlRequest {
    std::string start;
    std::size_t maxPages = 500;
    std::optional<std::size_t> maxDepth; // none: no limit
    unsigned concurrency = 4;            // requests at once to the host
    std::int64_t delayMs = 0;            // between two requests to the host
    bool obeyRobots = true;
    bool acceptAnyCertificate = false; // a staging site's certificate that does not verify
    std::vector<std::string> mappings; // URL=FOLDER
};

// Why the request cannot run ("" when it can): an address that is not an
// absolute http or https one, or a mapping that is not URL=FOLDER.
std::string crawlRequestProblem(const CrawlRequest& request);

// The engine's settings for a request that has no problem.
crawl::CrawlSettings crawlSettingsOf(const CrawlRequest& request);

// The request's mappings; none when one of them is not URL=FOLDER.
std::optional<std::vector<crawl::FolderMapping>> folderMappingsOf(const CrawlRequest& request, std::string& problem);

} // namespace keyloom::shell
