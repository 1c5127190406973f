#pragma once

// A sitemap as sitemaps.org 0.9 writes it: a urlset of url/loc addresses, or a
// sitemapindex of sitemap/loc addresses of further sitemaps. Read with expat.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::graph {

struct SitemapEntry {
    std::string address;
    std::size_t line = 1;
};

struct SitemapReading {
    bool index = false; // a sitemap index: the entries name sitemaps
    std::vector<SitemapEntry> entries;
    std::optional<std::string> problem; // not a sitemap: why, with the line
};

SitemapReading readSitemap(std::string_view xml);

} // namespace keyloom::graph
