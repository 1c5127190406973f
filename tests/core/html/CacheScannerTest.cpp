#include "html/CacheScanner.h"
#include "HtmlTestSupport.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

using testing::loadPage;

class CacheScannerTest : public ::testing::Test {
protected:
    void page(const std::string& bytes, std::int64_t cursor = 0)
    {
        loadPage(cache, bytes);
        cache.File_Cache_Pos = cursor;
        scanner.Html_Init_ASCII_Constants();
    }

    DocumentCache cache;
    CacheScanner scanner{cache};
};

TEST_F(CacheScannerTest, TagNameEndsAtWhiteSpaceOrGreaterThanAndKeepsPageCase)
{
    page("<HEAD>");
    EXPECT_EQ(scanner.Get_Open_Html_String(), "<HEAD");
    page("x </body>", 2);
    EXPECT_EQ(scanner.Get_Open_Html_String(), "</body");
    page("<meta\tname=x>");
    EXPECT_EQ(scanner.Get_Open_Html_String(), "<meta");
    page("<br/>");
    EXPECT_EQ(scanner.Get_Open_Html_String(), "<br/");
    EXPECT_EQ(cache.File_Cache_Pos, 0);
}

TEST_F(CacheScannerTest, TagNameStopsBeforeTheSpareByteWhenThePageEndsInIt)
{
    page("text <scri", 5);
    EXPECT_EQ(scanner.Get_Open_Html_String(), "<scri");
}

TEST_F(CacheScannerTest, QuotedGreaterThanDoesNotEndTheTag)
{
    page("<a href=\"x>y\" id=1>link</a>");
    scanner.Find_Close_Of_This_Html_Tag("<a");
    EXPECT_EQ(cache.File_Cache_Pos, 19);
    cache.File_Cache_Pos = 0;
    EXPECT_EQ(scanner.Get_This_MetaTags_Variables("<a"), " href=\"x>y\" id=1");
}

TEST_F(CacheScannerTest, SingleQuotesAreOrdinaryCharacters)
{
    page("<a title='>'>");
    scanner.Find_Close_Of_This_Html_Tag("<a");
    EXPECT_EQ(cache.File_Cache_Pos, 11);
}

TEST_F(CacheScannerTest, UnbalancedQuoteRunsBothQuoteAwareScansToTheEnd)
{
    const std::string bytes = "<meta content=\"abc> more text";
    page(bytes);
    EXPECT_EQ(scanner.Get_This_MetaTags_Variables("<meta"), bytes.substr(5));
    scanner.Find_Close_Of_This_Html_Tag("<meta");
    EXPECT_EQ(cache.File_Cache_Pos, static_cast<std::int64_t>(bytes.size()));
}

TEST_F(CacheScannerTest, AttributeTextOfASelfClosingTagKeepsTheSlash)
{
    page("<meta name=\"a\" content=\"b\" />");
    EXPECT_EQ(scanner.Get_This_MetaTags_Variables("<meta"), " name=\"a\" content=\"b\" /");
}

TEST_F(CacheScannerTest, TagAtTheVeryEndHasNoAttributeText)
{
    page("x<meta", 1);
    EXPECT_EQ(scanner.Get_This_MetaTags_Variables("<meta"), "");
    scanner.Find_Close_Of_This_Html_Tag("<meta");
    EXPECT_EQ(cache.File_Cache_Pos, 6);
}

struct ClosingCase {
    const char* page;
    const char* tagName;
    std::int64_t found;
    std::int64_t cursorAfter;
};

class FindClosingTag : public CacheScannerTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(FindClosingTag, FindsTheClosingTagAsWrittenOrNot)
{
    const ClosingCase& c = GetParam();
    page(c.page);
    EXPECT_EQ(scanner.Find_Closing_Html_Tag(c.tagName), c.found);
    EXPECT_EQ(cache.File_Cache_Pos, c.cursorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindClosingTag,
    ::testing::Values(ClosingCase{"<title>Hi</title> ", "<title", 9, 17},
                      ClosingCase{"<title>Hi</TiTlE> ", "<title", 9, 17},       // case-insensitive
                      ClosingCase{"<title>Hi</title > ", "<title", -1, 0},      // space inside: not found
                      ClosingCase{"<script>x()</script>", "<script", -1, 0},    // ">" is the last byte
                      ClosingCase{"<script>x()</script>\n", "<script", 11, 20}, //
                      ClosingCase{"<a href=x>link</a>.", "<A", 14, 18},         // name case does not matter
                      ClosingCase{"<?php echo 1; ?> ", "<?php", -1, 0}));

TEST_F(CacheScannerTest, RepeatedOpeningsWithoutClosingTagGiveTheSameResultEveryTime)
{
    // The search memory must answer exactly as a fresh search would.
    page("<a>1<a>2</a>3<a>4<a>5");
    for (std::int64_t cursor : {0, 4, 13, 17}) {
        cache.File_Cache_Pos = cursor;
        const std::int64_t expected = cursor <= 8 ? 8 : -1;
        EXPECT_EQ(scanner.Find_Closing_Html_Tag("<a"), expected) << cursor;
        EXPECT_EQ(cache.File_Cache_Pos, expected < 0 ? cursor : 12);
    }
}

TEST_F(CacheScannerTest, SearchMemoryIsForgottenWhenThePageChanges)
{
    page("<a>x</a> ");
    EXPECT_EQ(scanner.Find_Closing_Html_Tag("<a"), 4);
    loadPage(cache, "<a>x y z  "); // no new pass started: the length change alone tells
    EXPECT_EQ(scanner.Find_Closing_Html_Tag("<a"), -1);
    // Same length and buffer, new bytes: a new pass starts with Html_Init_ASCII_Constants.
    cache.File_Cache.replace(4, 5, "</a> ");
    cache.File_Cache_Pos = 0;
    scanner.Html_Init_ASCII_Constants();
    EXPECT_EQ(scanner.Find_Closing_Html_Tag("<a"), 4);
}

TEST_F(CacheScannerTest, CommentIsSkippedToItsEndOrNotAtAll)
{
    page("<!-- a > b -->after");
    EXPECT_TRUE(scanner.Skip_Html_Comment());
    EXPECT_EQ(cache.File_Cache_Pos, 14);
    page("<!-->x");
    EXPECT_FALSE(scanner.Skip_Html_Comment());
    EXPECT_EQ(cache.File_Cache_Pos, 0);
}

TEST_F(CacheScannerTest, StringFromCacheIsInclusiveAndEmptyWhenReversed)
{
    page("0123456789abc");
    EXPECT_EQ(scanner.Get_String_From_CacheAtPos(2, 4), "234");
    EXPECT_EQ(scanner.Get_String_From_CacheAtPos(10, 9), "");
    EXPECT_EQ(scanner.Get_String_From_CacheAtPos(11, 99), "bc");
}

TEST_F(CacheScannerTest, ResetSetsEverySectionPositionToMinusOne)
{
    cache.Html_Html_Section = {1, 2};
    cache.Html_Head_Section = {3, 4};
    cache.Html_Body_Section = {5, 6};
    scanner.Reset_HTML_BODY_AND_HEADER_VALUES();
    for (const Section* s : {&cache.Html_Html_Section, &cache.Html_Head_Section, &cache.Html_Body_Section}) {
        EXPECT_EQ(s->Open_Pos, -1);
        EXPECT_EQ(s->Close_Pos, -1);
    }
}

TEST_F(CacheScannerTest, EmptyCacheReadsNothing)
{
    DocumentCache empty;
    CacheScanner emptyScanner(empty);
    EXPECT_EQ(emptyScanner.Get_Open_Html_String(), "");
    EXPECT_EQ(emptyScanner.Find_Closing_Html_Tag("<a"), -1);
    EXPECT_EQ(emptyScanner.Get_This_MetaTags_Variables("<meta"), "");
    emptyScanner.Find_Close_Of_This_Html_Tag("<a");
    EXPECT_EQ(empty.File_Cache_Pos, 0);
}

} // namespace
} // namespace keyloom::html
