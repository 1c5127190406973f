#pragma once
// What a response's Content-Type says of its body: the media type, and
// whether the body is (or may be) a page.

#include "crawl/FetchedPage.h"

#include <string>
#include <string_view>

namespace keyloom::crawl {

// The media type of a Content-Type value: lower case, without its parameters
// and the white space around it ("Text/HTML ; charset=utf-8" gives "text/html").
std::string mediaTypeOf(std::string_view contentType);

// text/html or application/xhtml+xml.
bool isPageMediaType(std::string_view mediaType);

// Whether a body sent with this media type may be a page, to be read before
// its start says so: a page's types, none, or a type a misconfigured server
// sends a page as (text/plain, application/octet-stream).
bool mayBeAPage(std::string_view mediaType);

// Whether a response is a page to analyse: a whole 2xx response sent as HTML,
// or sent with another type (or none) whose body starts as HTML does.
bool isHtmlPage(const FetchedPage& page);

} // namespace keyloom::crawl
