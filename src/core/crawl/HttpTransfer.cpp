/*
 * Runs one HTTP request at a time on a reusable libcurl easy handle and turns what comes back into
 * an HttpResponse. A caller sets the address with prepare, has libcurl run the handle, then passes
 * the result code to finish. In between, libcurl calls onHeader and onBody, which fill the shared
 * m_response. The headers decide whether the body is worth reading, and onBody stops the transfer
 * when it isn't or when the limit would be passed. finish then tells those deliberate stops from
 * real failures.
 */
#include "crawl/HttpTransfer.h"

#include "base/ByteText.h"
#include "crawl/ContentType.h"

#include <algorithm>
#include <new>
#include <string_view>

namespace keyloom::crawl {

namespace {

// Only name is lowered, so wanted must already be lower case. The length test comes first because
// std::equal reads as many characters of wanted as name has.
bool namedAs(std::string_view name, std::string_view wanted)
{
    return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(),
                                                      [](char c, char w) { return base::lowerAscii(c) == w; });
}

std::string sizeText(std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; }

} // namespace

HttpTransfer::HttpTransfer(const CrawlSettings& settings, std::uint64_t maxBytes)
    : m_easy(curl_easy_init()), m_maxBytes(maxBytes)
{
    if (!m_easy)
        throw std::bad_alloc();
    // Keeps libcurl from using signals for timeouts, which would act on the whole process rather
    // than on this one transfer.
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);  // every hop is recorded by the crawl itself
    curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, ""); // what libcurl can decode
    curl_easy_setopt(m_easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
    curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.timeout.count()));
    // A Content-Length above the limit is refused before its body comes.
    curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxBytes));
    if (settings.insecure) {
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    // libcurl keeps the bare this pointer for both callbacks and for CURLOPT_PRIVATE, so the
    // object must stay at one address for the handle's lifetime; the deleted copy operations
    // ensure that.
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    // Lets code that holds only the CURL handle get back to its HttpTransfer.
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
}

HttpTransfer::~HttpTransfer() { curl_easy_cleanup(m_easy); }

void HttpTransfer::prepare(const std::string& address, Method method)
{
    m_response = {};
    m_pagesOnly = method == Method::GetPage;
    // Until a Content-Type says otherwise the body counts as a page's, so a response without that
    // header is read.
    m_mayBeAPage = true;
    curl_easy_setopt(m_easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(m_easy, CURLOPT_NOBODY, method == Method::Head ? 1L : 0L);
    // The handle keeps its options between requests, so a GET that follows a HEAD has to select
    // the method again.
    if (method != Method::Head)
        curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
}

// Receives the body in pieces, already decoded, so the limit counts decoded bytes. Both early
// returns make libcurl end the transfer with a write error; the flag set beforehand is how finish
// knows which of the two it was.
std::size_t HttpTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    if (transfer->m_pagesOnly && !transfer->m_mayBeAPage) {
        // A page's link to a video or an archive: its status is all the crawl wants.
        transfer->m_response.bodyLeftUnread = true;
        return 0;
    }
    std::string& body = transfer->m_response.body;
    // A piece that would pass the limit is dropped whole, while one that reaches it exactly is
    // kept. With a limit of 1000 and 900 bytes held, 100 more are appended, but a piece of 200
    // leaves the body at 900.
    if (body.size() + bytes > transfer->m_maxBytes) {
        // Returning less than given stops the transfer: nothing past the limit is decoded.
        transfer->m_response.bodyCutAtLimit = true;
        return 0;
    }
    body.append(data, bytes);
    return bytes;
}

// libcurl passes one header line a call, not null-terminated, hence the view with an explicit
// length. Returning anything but the full count would abort the transfer.
std::size_t HttpTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* transfer = static_cast<HttpTransfer*>(self);
    transfer->takeHeader(std::string_view(data, size * count));
    return size * count;
}

void HttpTransfer::takeHeader(std::string_view line)
{
    // One request can bring several header blocks. Only the last describes the body, so what
    // earlier blocks said is cleared or it would be reported as the final answer's.
    if (line.substr(0, 5) == "HTTP/") { // a new response (after 100 Continue, or a proxy's)
        m_response.location.clear();
        m_response.contentType.clear();
        m_response.contentEncoding.clear();
        m_response.xRobotsTags.clear();
        m_response.linkHeaders.clear();
        m_response.lastModified.clear();
        m_mayBeAPage = true;
        return;
    }
    // The split is at the first colon, so a value such as an https address keeps its own. The
    // blank line that ends the headers has none and is ignored.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    const std::string_view name = base::trimWhiteSpace(line.substr(0, colon));
    const std::string value(base::trimWhiteSpace(line.substr(colon + 1)));
    // A repeated single-valued header overwrites the earlier one, while x-robots-tag and link
    // collect every occurrence.
    if (namedAs(name, "location"))
        m_response.location = value;
    else if (namedAs(name, "content-type")) {
        m_response.contentType = value;
        // Settled here because headers arrive before the body, so onBody can refuse the first
        // piece.
        m_mayBeAPage = mayBeAPage(mediaTypeOf(value));
    } else if (namedAs(name, "content-encoding"))
        m_response.contentEncoding = value;
    else if (namedAs(name, "x-robots-tag"))
        m_response.xRobotsTags.push_back(value);
    else if (namedAs(name, "link"))
        m_response.linkHeaders.push_back(value);
    else if (namedAs(name, "last-modified"))
        m_response.lastModified = value;
}

// Must follow the transfer and come before the next prepare, which discards the response. The
// status stays 0 when no response came.
HttpResponse HttpTransfer::finish(CURLcode result)
{
    HttpResponse response = std::move(m_response);
    m_response = {};
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    curl_off_t firstByte = 0;
    if (curl_easy_getinfo(m_easy, CURLINFO_STARTTRANSFER_TIME_T, &firstByte) == CURLE_OK)
        response.timeToFirstByteMs = static_cast<double>(firstByte) / 1000.0;
    curl_off_t downloaded = 0;
    if (curl_easy_getinfo(m_easy, CURLINFO_SIZE_DOWNLOAD_T, &downloaded) == CURLE_OK && downloaded > 0)
        response.transferredBytes = static_cast<std::uint64_t>(downloaded);
    // A declared length above the limit ends the transfer before onBody runs, so its unread flag
    // was never set. It has to be set here, before the error is chosen below.
    if (result == CURLE_FILESIZE_EXCEEDED && m_pagesOnly && !m_mayBeAPage)
        response.bodyLeftUnread = true; // a big file that is no page: its size is no fault of the crawl
    // A body left unread on purpose is no failure: its answer is whole as far as the crawl is concerned.
    if (!response.bodyLeftUnread) {
        // Tested before the general case, since a cut in onBody also arrives as a write error and
        // would otherwise get libcurl's generic text.
        if (response.bodyCutAtLimit || result == CURLE_FILESIZE_EXCEEDED)
            response.error =
                "the response is larger than " + sizeText(m_maxBytes) + " (decoded); it was not read whole";
        else if (result != CURLE_OK)
            response.error = curl_easy_strerror(result);
    }
    // A refusal by declared length sets the same flag as a cut midway, so callers need to test
    // only one.
    if (!response.error.empty())
        response.bodyCutAtLimit = response.bodyCutAtLimit || result == CURLE_FILESIZE_EXCEEDED;
    return response;
}

} // namespace keyloom::crawl
