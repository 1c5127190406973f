#pragma once

// Which file of the site's folder an address names, as static hosts serve
// them: "about/" is about/index.html; an address without an extension may be
// NAME.html or NAME/index.html; an index.html page's address is its folder's.
// Addresses outside the base address are the site's external ones.

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::graph {

class AddressMap {
public:
    // The folder is the site's root; the base address says which absolute
    // addresses are the site's own (none: a made-up one no link names).
    AddressMap(std::string rootFolder, std::string baseAddress);

    const std::string& base() const { return m_base; }
    const std::string& root() const { return m_root; }

    // The path of a file below the root, "" when it is not below it.
    std::string relativePath(const std::string& file) const;
    // The address a page is served at.
    std::string pageAddress(const std::string& file) const;
    bool isInternal(std::string_view resolved) const;
    // The file (relative to the root) that serves an internal address, when one is there.
    std::optional<std::string> fileFor(std::string_view resolved) const;
    // The path below the base an internal address names as it stands, when reading it needs
    // nothing of fileFor's (no percent sign, no query, no folder's index, no "."). Where a
    // page was read at that path, fileFor gives that page's path too, with no look at the disk.
    std::optional<std::string_view> plainPath(std::string_view resolved) const;

private:
    bool isFile(const std::string& relative) const;
    std::optional<std::string_view> plainlyBelowRoot(std::string_view file) const;

    std::string m_root;
    bool m_rootIsPlain = false; // written as lexically_normal writes it, with no "/" at the end
    std::string m_base;         // ends in "/"
};

} // namespace keyloom::graph
