// uriparser's scratch memory: what it hands out is aligned, kept apart and
// grows with its contents, large requests included, until the release; and an
// address resolved with it is the one the library's own allocator gives.

#include "graph/UriScratchMemory.h"
#include "graph/Address.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace keyloom::graph {
namespace {

TEST(UriScratchMemoryTest, BlocksStayApartAlignedAndKeepTheirBytesAsTheyGrow)
{
    UriScratchMemory memory;
    UriMemoryManager* m = memory.manager();
    auto* small = static_cast<char*>(m->malloc(m, 10));
    std::memcpy(small, "abcdefghi", 10);
    auto* zeroed = static_cast<unsigned char*>(m->calloc(m, 4, 8));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(zeroed[i], 0);
    auto* large = static_cast<char*>(m->malloc(m, 100000)); // more than the buffer holds
    ASSERT_NE(large, nullptr);
    std::memset(large, 'x', 100000);
    auto* grown = static_cast<char*>(m->realloc(m, small, 40000));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "abcdefghi");
    for (const void* p : {static_cast<const void*>(small), static_cast<const void*>(zeroed),
                          static_cast<const void*>(large), static_cast<const void*>(grown)})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(m->reallocarray(m, nullptr, SIZE_MAX / 2, 4), nullptr) << "an overflowing size is refused";
    EXPECT_EQ(m->calloc(m, SIZE_MAX / 2, 4), nullptr);
    m->free(m, grown);
    memory.release();
    EXPECT_EQ(memory.bytesHeld(), 0u);
}

TEST(UriScratchMemoryTest, LongAndManyAddressesResolveAsBefore)
{
    const std::string longPath(20000, 'a'); // far more than the scratch buffer
    const auto resolved = resolveAddress("https://example.org/dir/page.html", "../" + longPath + "/./b/../c.html#top");
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->resource, "https://example.org/" + longPath + "/c.html");
    EXPECT_EQ(resolved->fragment, "top");
    const AddressResolver resolver("https://example.org/a/b/index.html");
    for (int i = 0; i < 2000; ++i) // the thread's scratch reused address after address
        ASSERT_EQ(resolver.resolve("../x" + std::to_string(i) + ".html")->resource,
                  "https://example.org/a/x" + std::to_string(i) + ".html");
}

} // namespace
} // namespace keyloom::graph
