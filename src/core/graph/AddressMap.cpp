/*
 * Turns the path of a file below the site's root into the address it is served at, and an address
 * back into the file that serves it. The constructor settles a root and a base ending in "/", and
 * the methods work from these two: the base is put before a file's relative path, or cut off an
 * address to leave one. Going from file to address is work on text alone, while fileFor asks the
 * disk. The methods change no member, so the answers for one map vary only with the files on the
 * disk.
 */
#include "graph/AddressMap.h"

#include "graph/Address.h"

#include <filesystem>
#include <system_error>

namespace keyloom::graph {

namespace {

constexpr std::string_view kIndex = "index.html";

std::string withoutQuery(std::string_view address) { return std::string(address.substr(0, address.find('?'))); }

// Whether a path below the root has no empty, "." or ".." segment, so that it is its own normal form.
bool isPlainRelative(std::string_view path)
{
    if (path.starts_with(".."))
        return false; // as relativePath reads any such path: outside the root
    std::size_t start = 0;
    // Runs once more when start equals the size, so that a "/" at the end gives an empty last
    // segment: "a/" is refused, while "a" passes.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

AddressMap::AddressMap(std::string rootFolder, std::string baseAddress) : m_root(std::move(rootFolder))
{
    // Only a root in this form can be compared with a file's path as text; with another,
    // relativePath goes through std::filesystem for each file.
    m_rootIsPlain = !m_root.empty() && m_root.back() != '/' &&
                    std::filesystem::path(m_root).lexically_normal().generic_string() == m_root;
    if (baseAddress.empty())
        baseAddress = "https://site.invalid/";
    // Brought to the form resolveAddress gives, because isInternal compares text. A base that does
    // not resolve is kept as given.
    if (const auto resolved = resolveAddress(baseAddress, ""))
        baseAddress = resolved->resource;
    if (baseAddress.back() != '/')
        baseAddress += '/';
    m_base = std::move(baseAddress);
}

// The part of a file's path below the root, when the file is named as the walk names the pages it finds:
// the root as given, "/", and plain names.
std::optional<std::string_view> AddressMap::plainlyBelowRoot(std::string_view file) const
{
    // With the root /srv/site, the file /srv/site2/a.html starts with the root too, but has "2"
    // where the "/" must be. The size is tested first to keep that index in range.
    if (!m_rootIsPlain || file.size() <= m_root.size() + 1 || !file.starts_with(m_root) || file[m_root.size()] != '/')
        return std::nullopt;
    const std::string_view below = file.substr(m_root.size() + 1);
    return isPlainRelative(below) ? std::optional(below) : std::nullopt;
}

std::string AddressMap::relativePath(const std::string& file) const
{
    if (const std::optional<std::string_view> below = plainlyBelowRoot(file))
        return std::string(*below);
    const std::filesystem::path relative = std::filesystem::path(file).lexically_normal().lexically_relative(
        std::filesystem::path(m_root).lexically_normal());
    const std::string text = relative.generic_string();
    if (text.empty() || text == "." || text.starts_with(".."))
        return {};
    return text;
}

std::string AddressMap::pageAddress(const std::string& file) const
{
    std::string relative = relativePath(file);
    if (relative == kIndex)
        relative.clear();
    else if (relative.ends_with("/" + std::string(kIndex)))
        relative.resize(relative.size() - kIndex.size());
    return m_base + percentEncodedPath(relative);
}

// The "/" that ends the base matters here: a base ending in "docs/" does not take in an address
// that goes on with "docs-old/".
bool AddressMap::isInternal(std::string_view resolved) const { return resolved.starts_with(m_base); }

bool AddressMap::isFile(const std::string& relative) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(m_root) / relative, error);
}

std::optional<std::string_view> AddressMap::plainPath(std::string_view resolved) const
{
    if (!isInternal(resolved))
        return std::nullopt;
    const std::string_view path = resolved.substr(m_base.size());
    if (path.empty() || path.back() == '/' || path.find_first_of("%?") != std::string_view::npos)
        return std::nullopt;
    return path;
}

std::optional<std::string> AddressMap::fileFor(std::string_view resolved) const
{
    if (!isInternal(resolved))
        return std::nullopt;
    // The query is cut off before decoding, so that an encoded question mark stays part of the
    // name: "a%3Fb.html?x=1" becomes "a?b.html".
    std::string path = percentDecoded(withoutQuery(resolved.substr(m_base.size())));
    // An encoded "../" or "/" must not lead out of the site's folder.
    if (path.find('\0') != std::string::npos || path.starts_with('/') || path == ".." || path.starts_with("../") ||
        path.find("/../") != std::string::npos || path.ends_with("/.."))
        return std::nullopt;
    if (path.empty() || path.back() == '/') {
        path += kIndex;
        return isFile(path) ? std::optional(path) : std::nullopt;
    }
    if (isFile(path))
        return path;
    // Only a dot in the last segment counts as an extension: "v1.2/about" has none from position 5
    // on, so "v1.2/about.html" is tried, then "v1.2/about/index.html".
    const std::size_t lastSegment = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    if (path.find('.', lastSegment) == std::string::npos) {
        if (isFile(path + ".html"))
            return path + ".html";
        if (isFile(path + "/" + std::string(kIndex)))
            return path + "/" + std::string(kIndex);
    }
    return std::nullopt;
}

} // namespace keyloom::graph
