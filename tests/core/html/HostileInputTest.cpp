#include "DocumentCacheTestAccess.h"
#include "HtmlTestSupport.h"
#include "html/PageRebuild.h"
#include "html/StructureCheck.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

class HostileInputTest : public ::testing::Test {
protected:
    // Decodes, rescans and rebuilds: every pass must finish and stay inside the page.
    void runEverything(const std::string& page)
    {
        rig.decode(page);
        rig.table.clearPositions();
        rig.decoder.rescanPage();
        checkStructure(rig.cache);
        rebuilt = rebuildPage(rig.cache, rig.table, RebuildFields{});
    }

    std::string repeat(const std::string& piece, int times)
    {
        std::string out;
        out.reserve(piece.size() * static_cast<std::size_t>(times));
        for (int i = 0; i < times; ++i)
            out += piece;
        return out;
    }

    testing::DecoderRig rig;
    std::string rebuilt;
    const std::string& body() const { return rig.decoder.strippedBody; }
};

TEST_F(HostileInputTest, UnbalancedQuotesAtTheEnd)
{
    for (const char* page : {"text<meta name=\"keywords", "text<img alt=\"x", "text<title a=\"", "text<a href=\"",
                             "text<head x=\"", "text<meta name=\"author\" content='open"}) {
        runEverything(page);
        EXPECT_EQ(body(), "text") << page;
    }
}

TEST_F(HostileInputTest, LessThanAsTheLastByte)
{
    runEverything("text<");
    EXPECT_EQ(body(), "text");
    runEverything("<");
    EXPECT_EQ(body(), "");
    EXPECT_EQ(rebuilt, "<TITLE></TITLE>\r\n<");
}

TEST_F(HostileInputTest, ZeroBytesInsideThePage)
{
    const std::string page("a\0b<b\0x>c<title>\0</title>", 25);
    runEverything(page);
    EXPECT_EQ(body(), std::string("a\0bc\0", 5));
    // The title's closing tag ends the page, so only its opening tag goes, with
    // the zero byte after it as its white space; the page's other zero bytes stay.
    EXPECT_EQ(rebuilt, std::string("<TITLE></TITLE>\r\na\0b<b\0x>c</title>", 34));
}

// A cache without the spare zero byte after the page reads the page as one with
// it; a length claiming more than the cache holds adds nothing to the rebuilt page.
TEST_F(HostileInputTest, CacheWithoutSpareBytesOrShorterThanItsLength)
{
    for (const char* page : {"<title>t</title", "x<meta", "<a href=x>y</a", "<!--", "<head"}) {
        runEverything(page);
        const std::string expectedBody = body();
        const std::string expectedRebuilt = rebuilt;

        rig.cache.setPage(page, SpareBytes::None);
        rig.table.resetEntries();
        rig.decoder.pageTitle.clear();
        rig.decoder.decodePage();
        EXPECT_EQ(body(), expectedBody) << page;
        EXPECT_EQ(rebuildPage(rig.cache, rig.table, RebuildFields{}), expectedRebuilt) << page;

        // A length that claims more than the cache holds.
        keyloom::testing::DocumentCacheTestAccess::claimLength(rig.cache, rig.cache.length() + 10);
        rig.table.clearPositions();
        rig.decoder.rescanPage();
        EXPECT_EQ(rebuildPage(rig.cache, rig.table, RebuildFields{}), expectedRebuilt) << page;
    }
}

TEST_F(HostileInputTest, ManyOpeningsWithoutTheirClosingTag)
{
    const int count = 20000;
    runEverything(repeat("<a>x", count));
    EXPECT_EQ(body(), std::string(count, 'x'));
    runEverything(repeat("<!--y", count) + "z");
    EXPECT_EQ(body(), ""); // each comment without an end is only a tag, swallowing its "y"...
    runEverything(repeat("<script x>s", count));
    EXPECT_EQ(body(), std::string(count, 's'));
    runEverything(repeat("<title>t", count));
    EXPECT_EQ(rig.entry("pagetitle").startPos, static_cast<std::int64_t>(count - 1) * 8);
    runEverything(repeat("<", count) + " tail");
    EXPECT_EQ(body(), "");
}

TEST_F(HostileInputTest, ManyMetaTagsLastOneWins)
{
    std::string page = "<head>";
    for (int i = 0; i < 5000; ++i)
        page += "<meta name=\"keywords\" content=\"k" + std::to_string(i) + "\">\n";
    page += "</head>";
    runEverything(page);
    EXPECT_EQ(rig.entry("keywords").value, "k4999");
    // The table holds one span per name: the last copy goes, the others stay.
    const std::string last = "<meta name=\"keywords\" content=\"k4999\">\n";
    EXPECT_EQ(rebuilt, "<head><TITLE></TITLE>\n" + page.substr(6, page.size() - 6 - last.size() - 7) + "</head>");
}

} // namespace
} // namespace keyloom::html
