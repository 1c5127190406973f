/*
 * Judges whether a response is an HTML page from its status, its declared media type and, when
 * that type is not a page's, the first characters of its body.
 */
#include "crawl/ContentType.h"

#include "base/ByteText.h"

#include <cctype>

namespace keyloom::crawl {

namespace {

bool startsAsHtml(std::string_view body)
{
    std::size_t at = 0;
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    // The cast matters: isspace is undefined for the negative values a plain char can hold.
    while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at])))
        ++at;
    // Fourteen characters are just enough for "<!doctype html", the longest start tested.
    const std::string start = base::toLowerAscii(body.substr(at, 14));
    return start.starts_with("<!doctype html") || start.starts_with("<html") || start.starts_with("<head");
}

} // namespace

std::string mediaTypeOf(std::string_view contentType)
{
    // Without a semicolon find gives npos, and substr then keeps the whole value.
    return base::toLowerAscii(base::trimWhiteSpace(contentType.substr(0, contentType.find(';'))));
}

bool isPageMediaType(std::string_view mediaType)
{
    return mediaType == "text/html" || mediaType == "application/xhtml+xml";
}

// Compares exactly, so the type must already be in the form mediaTypeOf returns.
bool mayBeAPage(std::string_view mediaType)
{
    return mediaType.empty() || isPageMediaType(mediaType) || mediaType == "text/plain" ||
           mediaType == "application/octet-stream";
}

bool isHtmlPage(const FetchedPage& page)
{
    if (!page.error.empty() || page.status < 200 || page.status >= 300)
        return false;
    return isPageMediaType(mediaTypeOf(page.contentType)) || startsAsHtml(page.body);
}

} // namespace keyloom::crawl
