/*
 * Writes addresses as sitemap XML, held in memory as named files for the caller to store. When the
 * addresses fit in one file, a single urlset takes the given name. Otherwise they are cut into
 * numbered parts in order, while an index naming each part grows beside them and takes the given
 * name, first in the result.
 */
#include "graph/SitemapWriter.h"

#include <algorithm>
#include <ctime>

namespace keyloom::graph {

namespace {

constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr const char* kNamespace = "http://www.sitemaps.org/schemas/sitemap/0.9";

// One pass over the source text, so the ampersands of the entities it adds are not escaped again.
std::string xmlEscaped(const std::string& text)
{
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '\'':
            result += "&apos;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Takes the addresses from `from` up to but not including `to`; an empty range gives a urlset
// without entries.
std::string urlset(const std::vector<SitemapAddress>& addresses, std::size_t from, std::size_t to)
{
    std::string xml = std::string(kHeader) + "<urlset xmlns=\"" + kNamespace + "\">\n";
    for (std::size_t i = from; i < to; ++i)
        xml += "  <url><loc>" + xmlEscaped(addresses[i].address) + "</loc><lastmod>" +
               w3cDateTime(addresses[i].modifiedSeconds) + "</lastmod></url>\n";
    return xml + "</urlset>\n";
}

// The number goes before the last dot: "sitemap.xml" and 2 give "sitemap-2.xml". A name without a
// dot gets ".xml" added.
std::string partName(const std::string& name, std::size_t part)
{
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? ".xml" : name.substr(dot);
    return stem + "-" + std::to_string(part) + extension;
}

} // namespace

std::string w3cDateTime(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    // gmtime_r fills the caller's own struct, so threads don't share a result, and its UTC time is
    // what the literal Z in the format claims.
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::vector<SitemapFile> makeSitemaps(const std::vector<SitemapAddress>& addresses, const std::string& name,
                                      const std::string& folderAddress, std::size_t perFile)
{
    // With a step of 0 the loop below would never advance.
    perFile = std::max<std::size_t>(perFile, 1);
    if (addresses.size() <= perFile)
        return {{name, urlset(addresses, 0, addresses.size())}};
    std::vector<SitemapFile> files;
    std::string index = std::string(kHeader) + "<sitemapindex xmlns=\"" + kNamespace + "\">\n";
    // 120000 addresses at 50000 a file give parts 1 to 3, the last with 20000.
    for (std::size_t from = 0, part = 1; from < addresses.size(); from += perFile, ++part) {
        const std::size_t to = std::min(addresses.size(), from + perFile);
        // A part's lastmod in the index is that of its newest address, and never earlier than
        // 1970.
        std::int64_t newest = 0;
        for (std::size_t i = from; i < to; ++i)
            newest = std::max(newest, addresses[i].modifiedSeconds);
        SitemapFile file{partName(name, part), urlset(addresses, from, to)};
        // `name` may hold a folder, which is no part of the served address: "out/sitemap-1.xml" is
        // listed as folderAddress plus "sitemap-1.xml".
        const std::size_t slash = file.name.rfind('/');
        index += "  <sitemap><loc>" +
                 xmlEscaped(folderAddress + (slash == std::string::npos ? file.name : file.name.substr(slash + 1))) +
                 "</loc><lastmod>" + w3cDateTime(newest) + "</lastmod></sitemap>\n";
        files.push_back(std::move(file));
    }
    files.insert(files.begin(), {name, index + "</sitemapindex>\n"});
    return files;
}

} // namespace keyloom::graph
