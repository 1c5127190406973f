#include "shell/CrawlRequest.h"

#include "crawl/AddressParts.h"
#include "shell/AboutText.h"

#include <chrono>

namespace keyloom::shell {

namespace {

bool isWebAddress(const std::string& address)
{
    const std::optional<crawl::AddressParts> parts = crawl::addressParts(address);
    return parts && (parts->origin.starts_with("http://") || parts->origin.starts_with("https://"));
}

} // namespace

std::optional<std::vector<crawl::FolderMapping>> folderMappingsOf(const CrawlRequest& request, std::string& problem)
{
    std::vector<crawl::FolderMapping> mappings;
    for (const std::string& line : request.mappings) {
        std::string error;
        std::optional<crawl::FolderMapping> mapping = crawl::parseFolderMapping(line, error);
        if (!mapping) {
            problem = "Folder mappings: " + (error.empty() ? "expected URL=FOLDER, got \"" + line + "\"" : error) + ".";
            return std::nullopt;
        }
        mappings.push_back(std::move(*mapping));
    }
    return mappings;
}

std::string crawlRequestProblem(const CrawlRequest& request)
{
    if (request.start.empty())
        return "Enter the address to start from, as in https://example.org/.";
    if (!isWebAddress(request.start))
        return "\"" + request.start +
               "\" is not a web address: Keyloom crawls http and https addresses only, as in https://example.org/.";
    std::string problem;
    folderMappingsOf(request, problem);
    return problem;
}

crawl::CrawlSettings crawlSettingsOf(const CrawlRequest& request)
{
    crawl::CrawlSettings settings;
    settings.starts = {request.start};
    settings.maxPages = request.maxPages;
    settings.maxDepth = request.maxDepth;
    settings.concurrencyPerHost = request.concurrency;
    settings.delay = std::chrono::milliseconds(request.delayMs);
    settings.obeyRobots = request.obeyRobots;
    settings.insecure = request.acceptAnyCertificate;
    settings.userAgent = std::string(kProductName) + "/" + kVersion;
    return settings;
}

} // namespace keyloom::shell
