/*
 * Pins down how the scanner reads tags from a page at the cache's cursor. The scanner is bound to
 * one cache and shares its cursor: skips move it, reads leave it alone, and a failed search leaves
 * it where it was. Offsets count bytes from the start of the page, and a successful skip ends just
 * past the ">". Closing-tag searches are remembered between calls, so a new page needs
 * resetSearchMemos before the next search.
 */
#include "html/CacheScanner.h"
#include "HtmlTestSupport.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

using testing::loadPage;

class CacheScannerTest : public ::testing::Test {
protected:
    // Puts the scanner at the given offset of a new page. The memos are dropped as well because a
    // test may load several pages, and two of them can have the same length.
    void page(const std::string& bytes, std::int64_t cursor = 0)
    {
        loadPage(cache, bytes);
        cache.cursor = cursor;
        scanner.resetSearchMemos();
    }

    DocumentCache cache;
    CacheScanner scanner{cache};
};

TEST_F(CacheScannerTest, TagNameEndsAtWhiteSpaceOrGreaterThanAndKeepsPageCase)
{
    page("<HEAD>");
    EXPECT_EQ(scanner.tagNameAtCursor(), "<HEAD");
    page("x </body>", 2);
    EXPECT_EQ(scanner.tagNameAtCursor(), "</body");
    page("<meta\tname=x>");
    EXPECT_EQ(scanner.tagNameAtCursor(), "<meta");
    // Only white space or ">" ends a name, so the slash of a self-closing tag stays part of it.
    page("<br/>");
    EXPECT_EQ(scanner.tagNameAtCursor(), "<br/");
    EXPECT_EQ(cache.cursor, 0);
}

TEST_F(CacheScannerTest, TagNameStopsBeforeTheSpareByteWhenThePageEndsInIt)
{
    page("text <scri", 5);
    EXPECT_EQ(scanner.tagNameAtCursor(), "<scri");
}

TEST_F(CacheScannerTest, QuotedGreaterThanDoesNotEndTheTag)
{
    // The ">" at offset 10 stands between double quotes and is passed over; the one at 18 ends the
    // tag, which puts the cursor at 19.
    page("<a href=\"x>y\" id=1>link</a>");
    scanner.skipTag("<a");
    EXPECT_EQ(cache.cursor, 19);
    cache.cursor = 0;
    EXPECT_EQ(scanner.attributeText("<a"), " href=\"x>y\" id=1");
}

TEST_F(CacheScannerTest, SingleQuotesAreOrdinaryCharacters)
{
    // Here the ">" at offset 10 does end the tag, since single quotes do not shield it.
    page("<a title='>'>");
    scanner.skipTag("<a");
    EXPECT_EQ(cache.cursor, 11);
}

TEST_F(CacheScannerTest, UnbalancedQuoteRunsBothQuoteAwareScansToTheEnd)
{
    // The quote never closes, so the ">" after "abc" counts as quoted and no end of the tag is
    // found before the end of the page.
    const std::string bytes = "<meta content=\"abc> more text";
    page(bytes);
    EXPECT_EQ(scanner.attributeText("<meta"), bytes.substr(5));
    scanner.skipTag("<meta");
    EXPECT_EQ(cache.cursor, static_cast<std::int64_t>(bytes.size()));
}

TEST_F(CacheScannerTest, AttributeTextOfASelfClosingTagKeepsTheSlash)
{
    page("<meta name=\"a\" content=\"b\" />");
    EXPECT_EQ(scanner.attributeText("<meta"), " name=\"a\" content=\"b\" /");
}

TEST_F(CacheScannerTest, TagAtTheVeryEndHasNoAttributeText)
{
    page("x<meta", 1);
    EXPECT_EQ(scanner.attributeText("<meta"), "");
    scanner.skipTag("<meta");
    EXPECT_EQ(cache.cursor, 6);
}

// A page searched from offset 0: found is the offset of the closing tag's "<", or -1, and
// cursorAfter is the offset just past its ">", or 0 when the search fails. In "<title>Hi</title> "
// the closing tag starts at 9 and is 8 bytes long, giving 17.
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
    EXPECT_EQ(scanner.skipToClosingTag(c.tagName), c.found);
    EXPECT_EQ(cache.cursor, c.cursorAfter);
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
    // The only closing tag stands at 8 to 11. Openings at 0 and 4 both find it and end at 12;
    // those at 13 and 17 lie behind it and must not be given the remembered hit.
    for (std::int64_t cursor : {0, 4, 13, 17}) {
        cache.cursor = cursor;
        const std::int64_t expected = cursor <= 8 ? 8 : -1;
        EXPECT_EQ(scanner.skipToClosingTag("<a"), expected) << cursor;
        EXPECT_EQ(cache.cursor, expected < 0 ? cursor : 12);
    }
}

TEST_F(CacheScannerTest, SearchMemoryIsForgottenWhenThePageChanges)
{
    page("<a>x</a> ");
    EXPECT_EQ(scanner.skipToClosingTag("<a"), 4);
    loadPage(cache, "<a>x y z  "); // no new pass started: the length change alone tells
    EXPECT_EQ(scanner.skipToClosingTag("<a"), -1);
    // Same length, new bytes (the allocator may well put them where the old
    // ones were, so the address tells nothing): a new pass starts with resetSearchMemos.
    loadPage(cache, "<a>x</a>  ");
    cache.cursor = 0;
    scanner.resetSearchMemos();
    EXPECT_EQ(scanner.skipToClosingTag("<a"), 4);
}

TEST_F(CacheScannerTest, CommentIsSkippedToItsEndOrNotAtAll)
{
    page("<!-- a > b -->after");
    EXPECT_TRUE(scanner.skipComment());
    EXPECT_EQ(cache.cursor, 14);
    // The two dashes that open the comment cannot also serve as its end, so this one counts as
    // unfinished.
    page("<!-->x");
    EXPECT_FALSE(scanner.skipComment());
    EXPECT_EQ(cache.cursor, 0);
}

TEST_F(CacheScannerTest, StringFromCacheIsInclusiveAndEmptyWhenReversed)
{
    page("0123456789abc");
    EXPECT_EQ(scanner.bytesBetween(2, 4), "234");
    EXPECT_EQ(scanner.bytesBetween(10, 9), "");
    // An end beyond the page is cut back to its last byte, here offset 12.
    EXPECT_EQ(scanner.bytesBetween(11, 99), "bc");
}

TEST_F(CacheScannerTest, ResetSetsEverySectionPositionToMinusOne)
{
    cache.htmlSection = {1, 2};
    cache.headSection = {3, 4};
    cache.bodySection = {5, 6};
    scanner.resetSections();
    for (const Section* s : {&cache.htmlSection, &cache.headSection, &cache.bodySection}) {
        EXPECT_EQ(s->openPos, -1);
        EXPECT_EQ(s->closePos, -1);
    }
}

// With no page loaded, each read gives an empty result and the skip leaves the cursor at 0.
TEST_F(CacheScannerTest, EmptyCacheReadsNothing)
{
    DocumentCache empty;
    CacheScanner emptyScanner(empty);
    EXPECT_EQ(emptyScanner.tagNameAtCursor(), "");
    EXPECT_EQ(emptyScanner.skipToClosingTag("<a"), -1);
    EXPECT_EQ(emptyScanner.attributeText("<meta"), "");
    emptyScanner.skipTag("<a");
    EXPECT_EQ(empty.cursor, 0);
}

} // namespace
} // namespace keyloom::html
