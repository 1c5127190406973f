/*
 * Splits an absolute http or https address into a lower-case origin and host and a path with its
 * query, using libcurl's URL parser. One parse handle serves the whole split and is freed on every
 * return.
 */
#include "crawl/AddressParts.h"

#include "base/ByteText.h"

#include <curl/curl.h>

#include <memory>

namespace keyloom::crawl {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0)
{
    char* text = nullptr;
    // A part the address lacks, such as a port or a query, also comes back as an error code, so
    // absent and failed both give none.
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK || !text)
        return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

} // namespace

std::optional<AddressParts> addressParts(std::string_view address)
{
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    // With no flags set, libcurl guesses no scheme, so "example.org/a" is refused here.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const std::optional<std::string> scheme = part(url.get(), CURLUPART_SCHEME);
    const std::optional<std::string> host = part(url.get(), CURLUPART_HOST);
    if (!scheme || !host || (base::toLowerAscii(*scheme) != "http" && base::toLowerAscii(*scheme) != "https"))
        return std::nullopt;
    AddressParts parts;
    parts.host = base::toLowerAscii(*host);
    parts.origin = base::toLowerAscii(*scheme) + "://" + parts.host;
    if (const std::optional<std::string> port = part(url.get(), CURLUPART_PORT))
        parts.origin += ":" + *port;
    parts.pathAndQuery = part(url.get(), CURLUPART_PATH).value_or("/");
    if (const std::optional<std::string> query = part(url.get(), CURLUPART_QUERY))
        parts.pathAndQuery += "?" + *query;
    return parts;
}

} // namespace keyloom::crawl
