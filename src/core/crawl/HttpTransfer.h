#pragma once
// One request of a crawl on libcurl's easy interface: the response's status
// line and headers as the checks read them, the body decoded up to a limit
// (the transfer is stopped once the decoded body would pass it, so that a
// compressed bomb costs no more than the limit), and the timings.

#include "crawl/CrawlSettings.h"
#include "crawl/FetchedPage.h"

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::crawl {

// What one response said (one hop of a redirect chain).
struct HttpResponse {
    int status = 0;
    std::string error; // "" when a whole response came
    std::string location;
    std::string contentType;
    std::string contentEncoding;
    std::vector<std::string> xRobotsTags;
    std::vector<std::string> linkHeaders;
    std::string lastModified;
    std::string body;
    bool bodyCutAtLimit = false;
    double timeToFirstByteMs = 0;
    std::uint64_t transferredBytes = 0;
    bool bodyLeftUnread = false; // a page's response of a type no page has (an image, a PDF)
};

class HttpTransfer {
public:
    // GetPage reads a body only when its type may be a page's (HTML, XHTML, plain text, none).
    enum class Method { GetPage, Get, Head };

    HttpTransfer(const CrawlSettings& settings, std::uint64_t maxBytes);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets the address for the next request; the previous response is forgotten.
    void prepare(const std::string& address, Method method);
    CURL* handle() const { return m_easy; }
    // Once libcurl says the transfer is done, with its result.
    HttpResponse finish(CURLcode result);

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    void takeHeader(std::string_view line);

    CURL* m_easy = nullptr;
    std::uint64_t m_maxBytes;
    bool m_pagesOnly = false;
    bool m_mayBeAPage = true; // of the response's Content-Type, read once when it comes
    HttpResponse m_response;
};

} // namespace keyloom::crawl
