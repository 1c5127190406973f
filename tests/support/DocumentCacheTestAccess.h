#pragma once

#include "html/DocumentCache.h"

#include <cstdint>

namespace keyloom::testing {

// What tests do to a page cache that no code of the program may.
struct DocumentCacheTestAccess {
    // A length that disagrees with the bytes held, to show that no scanner
    // trusts the length alone.
    static void claimLength(html::DocumentCache& cache, std::int64_t length) { cache.m_length = length; }
};

} // namespace keyloom::testing
