/*
 * Checks which line end style is found in a page, including empty, mixed and very long input.
 */
#include "shell/PageStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::shell {
namespace {

TEST(PageStatusTest, FindsTheLineEndStyle)
{
    // The first line end comes only after 20,000 characters and the differing one after 20,000
    // more, so a search that gave up early would miss the mix. The explicit length in the last
    // case keeps the NUL character inside the string.
    const std::string longLine(20000, 'x');
    const struct {
        std::string page;
        LineEnds expected;
    } cases[] = {
        {"", LineEnds::None},
        {"no breaks", LineEnds::None},
        {"a\r\nb\r\n", LineEnds::CrLf},
        {"a\nb\n", LineEnds::Lf},
        {"a\rb\r", LineEnds::Cr},
        {"\r", LineEnds::Cr},        // a CR at the very end
        {"\r\r\n", LineEnds::Mixed}, // CR then CR LF
        {"a\r\nb\n", LineEnds::Mixed},
        {"a\n\r", LineEnds::Mixed},
        {longLine + "\r\n" + longLine + "\n", LineEnds::Mixed},
        {std::string("a\0\r\nb", 5), LineEnds::CrLf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findLineEnds(c.page), c.expected)
            << lineEndsName(findLineEnds(c.page)) << " for " << c.page.size() << " bytes";
}

} // namespace
} // namespace keyloom::shell
