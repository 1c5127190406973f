#include "site/PageScan.h"

#include <gtest/gtest.h>

using namespace keyloom;

namespace {

// A run over many pages bounds what it holds by this measure: a result's large
// texts must count, whichever part of the result holds them.
TEST(HeldBytesTest, CountsTheOutputTheSummaryAndTheFindings)
{
    site::PageResult result;
    const std::size_t empty = site::heldBytesOf(result);
    EXPECT_GE(empty, sizeof result);

    constexpr std::size_t kLarge = 1 << 20;
    site::PageResult withOutput;
    withOutput.output.assign(kLarge, 'x');
    EXPECT_GE(site::heldBytesOf(withOutput), empty + kLarge);

    site::PageResult withSummary;
    withSummary.summary.description.assign(kLarge, 'd');
    withSummary.summary.title.assign(kLarge, 't');
    EXPECT_GE(site::heldBytesOf(withSummary), empty + 2 * kLarge);

    site::PageResult withFindings;
    for (int i = 0; i < 100; ++i)
        withFindings.audit.findings.push_back(
            {"code", audit::Severity::Warning, std::string(1000, 'm'), 0, 1, 1, std::string(500, 'h')});
    EXPECT_GE(site::heldBytesOf(withFindings), empty + 100 * (1000 + 500 + sizeof(audit::Finding)));
}

} // namespace
