#pragma once
// The Link header's entries as RFC 8288 writes them:
//   Link: <https://example.org/>; rel="canonical", </fr/>; rel=alternate; hreflang=fr
// several entries a header, parameters quoted or not, and targets relative to
// the page's address.

#include "crawl/HttpChecks.h"

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::crawl {

// The entries of one header value, in order; a malformed entry is skipped, the
// ones after it are read.
std::vector<LinkHeaderEntry> readLinkHeader(std::string_view value, std::string_view pageAddress);

// Whether the entry's rel list holds this relation (lower case).
bool hasRel(const LinkHeaderEntry& entry, std::string_view rel);

// The reference resolved against the base as the site graph resolves links;
// the reference as written (trimmed) when it is no http(s) address.
std::string normalisedAddress(std::string_view base, std::string_view reference);

} // namespace keyloom::crawl
