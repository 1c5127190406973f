/*
 * Checks how Batches cuts a run of items into consecutive groups, limited by a number of items and
 * by a summed weight. batchesOf writes the groups as a string, so that each case is one
 * comparison.
 */
#include "base/Batches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::base {
namespace {

// Each batch as its items' indices, "0-2 3 4-5".
std::string batchesOf(const std::vector<std::size_t>& weights, std::size_t most, std::size_t enough)
{
    const Batches batches(weights.size(), most, enough, [&](std::size_t i) { return weights[i]; });
    std::string shown;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        shown += (shown.empty() ? "" : " ") + std::to_string(batches.begin(b));
        // end(b) is one past the last item: a batch from 3 to 6 shows as "3-5".
        if (batches.end(b) - batches.begin(b) > 1)
            shown += "-" + std::to_string(batches.end(b) - 1);
    }
    return shown;
}

TEST(BatchesTest, CutsByCountAndByWeight)
{
    EXPECT_EQ(batchesOf({1, 1, 1, 1, 1}, 2, 100), "0-1 2-3 4");
    // Items 0 to 2 weigh 52; item 3 would make 112, above 100, so it starts the next batch.
    EXPECT_EQ(batchesOf({1, 1, 50, 60, 1, 1}, 32, 100), "0-2 3-5");
    EXPECT_EQ(batchesOf({1, 500, 1, 1}, 32, 100), "0 1 2-3"); // a heavy item alone
    EXPECT_EQ(batchesOf({500}, 32, 100), "0");
    EXPECT_EQ(batchesOf({}, 32, 100), "");
    EXPECT_EQ(batchesOf({1, 1}, 0, 100), "0 1"); // at least one item a batch
}

} // namespace
} // namespace keyloom::base
