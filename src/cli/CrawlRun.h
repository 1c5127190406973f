#pragma once

#include "CommandLine.h"

#include "graph/PageLinks.h"
#include "graph/SitemapWriter.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::shell {
class Application;
}

namespace keyloom::cli {

// What crawl takes: where to start, what to follow, how fast, and the outputs
// a folder's check has.
struct CrawlOptions {
    std::vector<std::string> starts;
    bool fromSitemaps = false;   // --sitemap
    std::string format = "text"; // text, json, jsonl or sarif
    std::optional<std::string> output;
    std::optional<std::string> summary; // csv or json
    std::optional<std::string> summaryOutput;
    bool byteOrderMark = false;
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    std::size_t maxPages = 10'000;
    std::optional<std::size_t> maxDepth;
    unsigned concurrency = 4;
    std::int64_t delayMs = 0;
    std::int64_t timeoutSeconds = 30;
    std::uint64_t maxBytes = 10 * 1024 * 1024;
    bool ignoreRobots = false;
    std::string userAgent;
    bool insecure = false;
    std::optional<std::string> stateFile;
    std::vector<std::string> maps; // URL=FOLDER
    std::optional<std::string> compare;
    std::optional<std::string> shard;
    std::optional<double> slowMs; // --slow-ms, over the rules' slow-ms
    std::vector<std::string> rules;
    std::optional<std::string> failOn;
};

// The codes and severities crawl adds to check's, for --list-rules.
std::string crawlRuleList();

// A crawled page's links, each with its scope (internal, external) and what its
// target answered: ok, redirect, missing, fragment-missing, or "" (external, or not fetched).
struct CrawledPageLinks {
    graph::PageLinks links; // its file is the page's address
    std::vector<std::string> scopes;
    std::vector<std::string> statuses;
};
// links URL...: crawls as runCrawl does, keeping each page's links; the exit code.
int crawlLinks(const shell::Application& app, const CrawlOptions& options, const CliContext& context,
               std::vector<CrawledPageLinks>& pages);

// sitemap URL...: crawls as links does; the indexable pages (200, not noindex in
// the page or its header, no other page named canonical), each with its
// Last-Modified (else the crawl's time), in address order; the exit code.
int crawlSitemap(const shell::Application& app, const CrawlOptions& options, const CliContext& context,
                 std::vector<graph::SitemapAddress>& addresses);

// Crawls the site with the settings `app` holds and writes the outputs.
// Whether a command's path is a web address (http or https), which the command crawls.
bool isWebAddress(std::string_view path);

int runCrawl(const shell::Application& app, const CrawlOptions& options, const CliContext& context);

} // namespace keyloom::cli
