#pragma once
// Which folder holds the pages of an address prefix (--map URL=FOLDER), so a
// crawl's findings name the file that makes each page, as the site graph maps
// files to addresses (about/ is about/index.html, NAME may be NAME.html).

#include "graph/AddressMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::crawl {

struct FolderMapping {
    std::string prefix; // an absolute address ending in "/"
    std::string folder;
};

// Reads "URL=FOLDER"; nullopt with `error` set when it is not one.
std::optional<FolderMapping> parseFolderMapping(std::string_view argument, std::string& error);

class FolderMap {
public:
    explicit FolderMap(std::vector<FolderMapping> mappings); // the longest prefix wins
    // The file that makes the page at an address, when a mapping covers it and the file is there:
    // the mapping's folder joined with the file's path below it. Only the longest prefix that
    // covers the address is asked; its prefix without the final "/" is covered too.
    std::optional<std::string> fileFor(std::string_view address) const;
    bool empty() const { return m_mappings.empty(); }

private:
    std::vector<FolderMapping> m_mappings; // longest prefix first
    std::vector<graph::AddressMap> m_maps; // one a mapping, in the same order
};

} // namespace keyloom::crawl
