#include "shell/PageStatus.h"

#include "AppFixture.h"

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

TEST(PageStatusTest, CountsTheWordsHoldingLettersOutsideAscii)
{
    const struct {
        std::string body;
        std::int64_t expected;
    } cases[] = {
        {"", 0},
        {"plain words only", 0},
        {"caf\xc3\xa9 au lait", 1},                   // UTF-8
        {"caf\xe9 na\xefve th\xe9", 3},               // Windows-1252
        {"\xd0\xbc\xd0\xb8\xd1\x80 peace", 1},        // Cyrillic
        {"caf\xc3\xa9,caf\xc3\xa9\tx2y \xc2\xa0", 3}, // split at delimiters; a lone no-break space too
    };
    for (const auto& c : cases)
        EXPECT_EQ(countWordsOutsideAscii(c.body, ","), c.expected) << c.body;
}

// "Saved N bytes to ..." speaks of the page it saved: another page loaded (or
// a new one) takes it off the status bar.
TEST(PageStatusTest, TheSaveMessageGoesWhenAnotherPageLoads)
{
    testing::AppFixture f;
    f.load("first.html", "<html><head><title>First</title></head><body>one</body></html>");
    f.run([](auto& c) { c.metaFields.setFieldText(1, "Changed"); });
    f.run([](auto& c) { c.pages.savePage(); });
    EXPECT_EQ(f.app->pageStatus().lastSave.rfind("Saved ", 0), 0u);

    f.load("second.html", "<html><head><title>Second</title></head><body>two</body></html>");
    EXPECT_EQ(f.app->pageStatus().lastSave, "");
}

} // namespace
} // namespace keyloom::shell
