#pragma once

// A sitemap (sitemaps.org 0.9) of the addresses given, in their order: one
// urlset when they fit in one file, else an index and urlset files of at most
// `perFile` addresses each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::graph {

inline constexpr std::size_t kSitemapMaxAddresses = 50000;

struct SitemapAddress {
    std::string address;
    std::int64_t modifiedSeconds = 0; // since 1970 UTC; written as lastmod
};

struct SitemapFile {
    std::string name; // the file's name: `name` itself, or NAME-K.xml for a part
    std::string xml;
};

// `name` is the file the sitemap (or its index) goes in, and `folderAddress`
// the address of the folder it is served from, ending in "/".
std::vector<SitemapFile> makeSitemaps(const std::vector<SitemapAddress>& addresses, const std::string& name,
                                      const std::string& folderAddress, std::size_t perFile = kSitemapMaxAddresses);

// The time as a W3C date and time in UTC: 2026-05-01T12:30:00Z.
std::string w3cDateTime(std::int64_t seconds);

} // namespace keyloom::graph
