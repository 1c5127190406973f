/*
 * Checks a crawl request and translates it into the crawl engine's settings. crawlRequestProblem
 * goes through the start address, limits, globs, user agent and folder mappings in that order and
 * returns the message of the first that fails, or an empty string. Once it finds no problem,
 * crawlSettingsOf copies the values over without checking them again, and folderMappingsOf
 * supplies the parsed mappings separately.
 */
#include "shell/CrawlRequest.h"

#include "crawl/AddressParts.h"
#include "shell/AboutText.h"

#include <algorithm>
#include <chrono>

namespace keyloom::shell {

namespace {

bool isWebAddress(const std::string& address)
{
    // The address must parse and its origin must begin with one of the two schemes, so a bare
    // "example.org" or an ftp address is refused.
    const std::optional<crawl::AddressParts> parts = crawl::addressParts(address);
    return parts && (parts->origin.starts_with("http://") || parts->origin.starts_with("https://"));
}

bool isControl(char c)
{
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// A glob with a space or a control character matches no address.
std::string globsProblem(const char* field, const std::vector<std::string>& globs)
{
    for (const std::string& glob : globs)
        if (std::any_of(glob.begin(), glob.end(), [](char c) { return c == ' ' || isControl(c); }))
            return std::string(field) + ": \"" + glob +
                   "\" holds a space or a control character, which no address has.";
    return {};
}

std::string limitsProblem(const CrawlRequest& request)
{
    // The limits are tested one after another and the first one broken is reported; both ends of
    // each range are allowed, so a delay of 0 passes.
    if (request.maxPages < 1)
        return "Max pages: give at least 1.";
    if (request.concurrency < 1 || request.concurrency > kMaxConcurrency)
        return "Requests at once: give 1 to " + std::to_string(kMaxConcurrency) + ".";
    if (request.delayMs < 0 || request.delayMs > kMaxDelayMs)
        return "Delay between requests: give 0 to " + std::to_string(kMaxDelayMs) + " ms.";
    if (request.timeoutSeconds < 1 || request.timeoutSeconds > kMaxTimeoutSeconds)
        return "Time limit of a response: give 1 to " + std::to_string(kMaxTimeoutSeconds) + " seconds.";
    if (request.maxBytes < kLeastMaxBytes)
        return "Size limit of a response: give at least " + std::to_string(kLeastMaxBytes) + " bytes.";
    return {};
}

} // namespace

// Stops at the first line that does not parse. problem is written only then, so the caller should
// pass it in empty; a request without mappings gives an empty list, not nullopt.
std::optional<std::vector<crawl::FolderMapping>> folderMappingsOf(const CrawlRequest& request, std::string& problem)
{
    std::vector<crawl::FolderMapping> mappings;
    for (const std::string& line : request.mappings) {
        std::string error;
        std::optional<crawl::FolderMapping> mapping = crawl::parseFolderMapping(line, error);
        if (!mapping) {
            // The parser's own message is preferred; when it gives none, the offending line is
            // quoted instead.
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
    // All three checks run before the loop starts, and their order decides what is shown: with 0
    // pages and a bad include glob, the page limit is reported.
    for (std::string problem :
         {limitsProblem(request), globsProblem("Include", request.includes), globsProblem("Exclude", request.excludes)})
        if (!problem.empty())
            return problem;
    if (!crawl::sendableInHeader(request.userAgent))
        return "User agent: a control character cannot be sent in a request's header.";
    std::string problem;
    // Parsed only for its message; the mappings are discarded, and problem stays empty when every
    // line parses.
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
    settings.includes = request.includes;
    settings.excludes = request.excludes;
    settings.timeout = std::chrono::seconds(request.timeoutSeconds);
    settings.maxBytes = request.maxBytes;
    // An empty user agent is replaced here, so the engine gets a name and version unless the
    // request brings its own.
    settings.userAgent = request.userAgent.empty() ? std::string(kProductName) + "/" + kVersion : request.userAgent;
    return settings;
}

} // namespace keyloom::shell
