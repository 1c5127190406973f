/*
 * Reads URL=FOLDER arguments and finds the local file behind a crawled address. parseFolderMapping
 * checks both halves and gives each prefix a final slash. FolderMap orders the mappings by prefix
 * length and keeps one AddressMap for each at the same index. fileFor normalises an address as the
 * prefixes were and walks that order.
 */
#include "crawl/FolderMap.h"

#include "graph/Address.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace keyloom::crawl {

namespace {

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The address normalised as the crawl's addresses are; none when it is no absolute http(s) address.
std::optional<std::string> normalised(std::string_view address)
{
    const std::optional<graph::ResolvedAddress> resolved = graph::resolveAddress(address, "");
    if (!resolved)
        return std::nullopt;
    return resolved->resource;
}

} // namespace

std::optional<FolderMapping> parseFolderMapping(std::string_view argument, std::string& error)
{
    // The first '=' splits, so a folder name may contain one but the address may not.
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == argument.size()) {
        error = "expected URL=FOLDER, got " + inQuotes(argument);
        return std::nullopt;
    }
    const std::string_view address = argument.substr(0, equals);
    const std::string folder(argument.substr(equals + 1));
    std::optional<std::string> prefix = normalised(address);
    if (!prefix) {
        error = inQuotes(address) + " is no absolute http or https address";
        return std::nullopt;
    }
    if (prefix->find('?') != std::string::npos) {
        error = inQuotes(address) + " has a query: a prefix is a path";
        return std::nullopt;
    }
    std::error_code failure;
    // The error_code overload makes a failed lookup count as no folder instead of throwing.
    if (!std::filesystem::is_directory(folder, failure)) {
        error = "no such folder: " + inQuotes(folder);
        return std::nullopt;
    }
    if (prefix->back() != '/')
        *prefix += '/';
    return FolderMapping{std::move(*prefix), folder};
}

FolderMap::FolderMap(std::vector<FolderMapping> mappings) : m_mappings(std::move(mappings))
{
    // Mappings with equally long prefixes keep the order they were given. The sort must come
    // before m_maps is filled, because fileFor uses one index for both lists.
    std::stable_sort(m_mappings.begin(), m_mappings.end(),
                     [](const FolderMapping& a, const FolderMapping& b) { return a.prefix.size() > b.prefix.size(); });
    for (const FolderMapping& mapping : m_mappings)
        m_maps.emplace_back(mapping.folder, mapping.prefix);
}

std::optional<std::string> FolderMap::fileFor(std::string_view address) const
{
    std::optional<std::string> resolved = normalised(address);
    if (!resolved)
        return std::nullopt;
    for (std::size_t i = 0; i < m_maps.size(); ++i) {
        const std::string& prefix = m_maps[i].base();
        // "https://example.org/blog" is the page of the mapping for ".../blog/".
        if (*resolved + "/" == prefix)
            *resolved = prefix;
        if (!m_maps[i].isInternal(*resolved))
            continue;
        // With mappings for /blog/ and /, a page below /blog/ that has no file in the blog folder
        // gives none, even if the other folder holds a blog/ directory with it.
        const std::optional<std::string> relative = m_maps[i].fileFor(*resolved);
        if (!relative)
            return std::nullopt;
        return (std::filesystem::path(m_mappings[i].folder) / *relative).string();
    }
    return std::nullopt;
}

} // namespace keyloom::crawl
