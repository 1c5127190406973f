#include "crawl/FolderMap.h"

namespace keyloom::crawl {

std::optional<FolderMapping> parseFolderMapping(std::string_view, std::string& error)
{
    error = "not built yet";
    return std::nullopt;
}

FolderMap::FolderMap(std::vector<FolderMapping> mappings) : m_mappings(std::move(mappings)) {}

std::optional<std::string> FolderMap::fileFor(std::string_view) const { return std::nullopt; }

} // namespace keyloom::crawl
