#pragma once

// The file each internal address names, looked up once for each address and
// then kept. The pages' threads look addresses up side by side, so the table is
// cut in parts by the address's hash, each part with a lock of its own: two
// threads wait for each other only on addresses of the same part.
//
// Cost: one entry for each distinct address the site's links name, about 100
// bytes with the address and the file's path beside it.

#include "graph/AddressMap.h"

#include <array>
#include <cstddef>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace keyloom::base {
class WorkPool;
}

namespace keyloom::graph {

class AddressFiles {
public:
    // The file `resolved` names, looked up through `addresses` the first time it is asked.
    // The answer stays where it is as the table grows.
    const std::optional<std::string>& lookUp(const std::string& resolved, const AddressMap& addresses);
    // Takes what another run found an address to name, in place of a look at the disk.
    void know(const std::string& resolved, std::optional<std::string> file);
    // Forgets every address, on the pool's threads a part each.
    void clear(base::WorkPool& pool);

private:
    static constexpr std::size_t kParts = 64;
    // The lock on a line of its own: each reader writes to it, and would otherwise
    // take the table's own fields from the other threads' caches.
    struct Part {
        alignas(64) std::shared_mutex mutex;
        alignas(64) std::unordered_map<std::string, std::optional<std::string>> files;
    };
    Part& partOf(const std::string& resolved);

    std::array<Part, kParts> m_parts;
};

} // namespace keyloom::graph
