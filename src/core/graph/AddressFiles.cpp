#include "graph/AddressFiles.h"

#include "base/WorkPool.h"

#include <functional>
#include <mutex>

namespace keyloom::graph {

AddressFiles::Part& AddressFiles::partOf(const std::string& resolved)
{
    // The high bits: the part's own table places its entries by the low ones.
    const std::size_t hash = std::hash<std::string>{}(resolved);
    return m_parts[(hash >> (8 * sizeof hash - 6)) % kParts];
}

const std::optional<std::string>& AddressFiles::lookUp(const std::string& resolved, const AddressMap& addresses)
{
    Part& part = partOf(resolved);
    {
        const std::shared_lock lock(part.mutex);
        const auto found = part.files.find(resolved);
        if (found != part.files.end())
            return found->second;
    }
    // Looked up on the disk with the part free for the other threads; one that
    // looked the same address up meanwhile finds the same file.
    std::optional<std::string> file = addresses.fileFor(resolved);
    const std::unique_lock lock(part.mutex);
    return part.files.emplace(resolved, std::move(file)).first->second;
}

void AddressFiles::know(const std::string& resolved, std::optional<std::string> file)
{
    Part& part = partOf(resolved);
    const std::unique_lock lock(part.mutex);
    part.files.insert_or_assign(resolved, std::move(file));
}

void AddressFiles::clear(base::WorkPool& pool)
{
    pool.forEach(kParts, [this](std::size_t part) {
        const std::unique_lock lock(m_parts[part].mutex);
        std::unordered_map<std::string, std::optional<std::string>>().swap(m_parts[part].files);
    });
}

} // namespace keyloom::graph
