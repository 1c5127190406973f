/*
 * Checks how a page is written back with a new block of title and meta tags. A test loads a page,
 * which decodes it and copies the decoded values into the fields, then edits some fields and
 * rebuilds. The rebuild refreshes the tag spans, cuts the known tags by those spans, inserts the
 * block and copies the remaining bytes as they are. Since the spans are byte offsets into the
 * cache, they must belong to the page it holds at that moment. Smaller tests cover the line-end
 * choice, the text of one meta tag and the assembler that clears and copies spans.
 */
#include "html/PageRebuild.h"
#include "HtmlTestSupport.h"
#include "html/PageAssembler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace keyloom::html {
namespace {

// Shared steps for the rebuild tests. Loading overwrites only the field texts, so option flags set
// earlier in a test stay in force across several loads.
class PageRebuildTest : public ::testing::Test {
protected:
    // Loads and decodes the page, and fills the fields with what was decoded,
    // as the editor tab shows them after a scan.
    void load(const std::string& page)
    {
        rig.decode(page);
        // Field i belongs to table entry i. The tests below rely on 0 for the page title, 1 for
        // the description, 3 for the keywords and 12 for the expiry.
        for (std::size_t i = 0; i < fields.text.size(); ++i)
            fields.text[i] = rig.table.entries[i].value;
    }

    // What a rebuild writes for the cache as it now is: spans refreshed first.
    std::string rebuild()
    {
        // A rescan leaves the span of a tag that has gone untouched, so the positions are cleared
        // first; otherwise the rebuild would cut whatever bytes now lie there.
        rig.table.clearPositions();
        rig.decoder.rescanPage();
        return rebuildPage(rig.cache, rig.table, fields);
    }

    testing::DecoderRig rig;
    RebuildFields fields;
};

TEST_F(PageRebuildTest, ChangedDescriptionReplacesTheOldTagRightAfterTheHeadTag)
{
    // The line break after the removed tag goes with it, while the one after the head tag stays.
    // That leaves the empty line between the new tag and the closing head tag.
    load("<html>\r\n<head>\r\n<meta name=\"description\" content=\"old\">\r\n</head>\r\n<body>x</body>\r\n</html>");
    fields.text[1] = "new one";
    EXPECT_EQ(rebuild(), "<html>\r\n<head><TITLE></TITLE>\r\n<META content=\"new one\" name=\"description\">\r\n"
                         "\r\n</head>\r\n<body>x</body>\r\n</html>");
}

TEST_F(PageRebuildTest, AllFieldsEmptyRemovesEveryKnownTagAndKeepsUnknownOnes)
{
    load("<html><head>\n<title>Old</title>\n<meta name=\"keywords\" content=\"a\">\n"
         "<meta http-equiv=\"refresh\" content=\"5\">\n<META NAME=\"Title\" CONTENT=\"t\">\n"
         "<meta name=\"keyloom\" content=\"k\">\n<meta name=\"custom\" content=\"c\">\n</head></html>");
    // Empty fields still produce an empty title element, but no meta tag. The http-equiv and
    // "custom" tags have no entry in the table, so they are copied through.
    fields = RebuildFields{};
    EXPECT_EQ(rebuild(), "<html><head><TITLE></TITLE>\n\n<meta http-equiv=\"refresh\" content=\"5\">\n"
                         "<meta name=\"custom\" content=\"c\">\n</head></html>");
}

TEST_F(PageRebuildTest, FieldsComeInFieldOrderTrimmedAndEmptyOnesAreLeftOut)
{
    load("<head></head>");
    fields.text[0] = "  My Title ";
    // Set out of order on purpose: the output follows the field index, not the order of
    // assignment. A field holding only spaces counts as empty.
    fields.text[12] = "never";
    fields.text[3] = " red, blue ";
    fields.text[1] = "   ";
    EXPECT_EQ(rebuild(), "<head><TITLE>My Title</TITLE>\r\n<META content=\"red, blue\" name=\"keywords\">\r\n"
                         "<META content=\"never\" name=\"expires\">\r\n</head>");
}

TEST_F(PageRebuildTest, WithoutHeadAndHtmlTheBlockComesFirst)
{
    // With neither a head nor an html tag to follow, the insertion point falls back to the very
    // start of the page.
    load("just text<title>T</title> more");
    fields.text[0] = "New";
    // the white space after a removed tag goes with it
    EXPECT_EQ(rebuild(), "<TITLE>New</TITLE>\r\njust textmore");
}

TEST_F(PageRebuildTest, WithoutHeadTheBlockFollowsTheHtmlTag)
{
    load("<HTML lang=\"en\">\n<body>b</body></HTML>");
    EXPECT_EQ(rebuild(), "<HTML lang=\"en\"><TITLE></TITLE>\n\n<body>b</body></HTML>");
}

TEST_F(PageRebuildTest, PageWithoutTitleLosesNoByte)
{
    // There is no title to cut here, so its span is -1 and must not be taken for a real position.
    const std::string page = "<head>\n</head><body>text</body>";
    load(page);
    fields.text[0] = "Added";
    EXPECT_EQ(rebuild(), "<head><TITLE>Added</TITLE>\n\n</head><body>text</body>");
}

TEST_F(PageRebuildTest, HeadTagWithAttributesOrALineBreakGetsTheBlockAfterItsEnd)
{
    // The ">" inside the quoted attribute does not end the head tag; inserting there would split
    // the attribute.
    load("<head profile=\"a>b\">\n</head>");
    EXPECT_EQ(rebuild(), "<head profile=\"a>b\"><TITLE></TITLE>\n\n</head>");
    load("<HEAD\r\n>x");
    EXPECT_EQ(rebuild(), "<HEAD\r\n><TITLE></TITLE>\r\nx");
}

TEST_F(PageRebuildTest, HeadTagWithoutEndKeepsTheInsertionPointInsideThePage)
{
    // The returned position is that of the byte the block follows. For an unended head tag it is
    // openPos + 5, held to the last byte of the page: "<head" has 5 bytes, so 5 becomes 4.
    load("<head");
    EXPECT_EQ(blockInsertionPoint(rig.cache), 4);
    EXPECT_EQ(rebuild(), "<head<TITLE></TITLE>\r\n");
    load("ab<head x=\"y>"); // unbalanced quote: openPos + 5
    EXPECT_EQ(blockInsertionPoint(rig.cache), 7);
}

TEST_F(PageRebuildTest, SwappedOrderPutsTheNameFirstAndKeepsInnerSpaces)
{
    load("<head></head>");
    fields.swapContentAndNameOrder = true;
    // Only the outer spaces go. Those between and after the commas are part of the value and must
    // come out as typed.
    fields.text[3] = "  red  car,   blue ";
    EXPECT_EQ(rebuild(), "<head><TITLE></TITLE>\r\n<META name=\"keywords\" content=\"red  car,   blue\">\r\n</head>");
}

TEST_F(PageRebuildTest, OptionalMetaTitleUsesTheTrimmedPageTitle)
{
    load("<head></head>");
    fields.includeMetaTitle = true;
    fields.text[0] = " Page ";
    EXPECT_EQ(rebuild(), "<head><TITLE>Page</TITLE>\r\n<META content=\"Page\" name=\"title\">\r\n</head>");
    // The rebuild also writes the derived title into the table, although the page had no such tag.
    EXPECT_EQ(rig.table.valueOf("title"), "Page");
    fields.text[0] = "";
    EXPECT_EQ(rebuild(), "<head><TITLE></TITLE>\r\n</head>");
    // The stored copy must be emptied together with the field, or the table would go on holding
    // the old title.
    EXPECT_EQ(rig.table.valueOf("title"), "");
}

TEST_F(PageRebuildTest, ZeroBytesOfThePageAreKept)
{
    // The length is passed because a plain literal would stop at its first zero byte. The 32-byte
    // tag and the 3 white-space bytes behind it go, leaving 18 of 53; the 17-byte block brings the
    // result to 35.
    load(std::string("<head>a\0b<meta name=\"robots\" content=\"x\">\0\0 c</head>\0", 53));
    fields = RebuildFields{};
    // The zero bytes right after the removed tag are its white space; the others stay.
    EXPECT_EQ(rebuild(), std::string("<head><TITLE></TITLE>\r\na\0bc</head>\0", 35));
}

TEST_F(PageRebuildTest, Utf16PageSurvivesByteForByteAroundTheBlock)
{
    const std::string text = "<html><head><meta charset=\"utf-16\"><title>Old</title></head><body>x</body></html>\r\n";
    std::string page = "\xFF\xFE";
    // A zero byte after each character gives little-endian UTF-16. No tag name is then found as
    // consecutive bytes, so the old title stays and the block lands in front of the first byte.
    for (char c : text) {
        page += c;
        page += '\0';
    }
    load(page);
    fields.text[0] = "New";
    const std::string rebuilt = rebuild();
    EXPECT_EQ(rebuilt, "<TITLE>New</TITLE>\r\n" + page);
}

// The block goes right after the first META that declares the encoding, so a
// long block never pushes the declaration down the page.
TEST_F(PageRebuildTest, BlockFollowsTheEncodingDeclaration)
{
    // The expected block for a page without a line feed. The first case below has one and
    // therefore spells out its own "\n" version.
    const std::string block = "<TITLE></TITLE>\r\n";
    struct Case {
        std::string page;
        std::string rebuilt;
    };
    const Case cases[] = {
        {"<head>\n<meta charset=\"utf-8\">\n</head>", "<head>\n<meta charset=\"utf-8\"><TITLE></TITLE>\n\n</head>"},
        {"<head><META CHARSET=utf-8 ></head>", "<head><META CHARSET=utf-8 >" + block + "</head>"},
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"></head>",
         "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">" + block + "</head>"},
        {"<head><meta content='text/html;charset=utf-8' http-equiv='content-type'/></head>",
         "<head><meta content='text/html;charset=utf-8' http-equiv='content-type'/>" + block + "</head>"},
        // the first declaration wins; a ">" in double quotes does not end the tag
        {"<head><meta charset=\"a>b\"><meta charset=c></head>",
         "<head><meta charset=\"a>b\">" + block + "<meta charset=c></head>"},
        // no declaration: a content type without a charset, a charset only in the content, another tag
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html\"></head>",
         "<head>" + block + "<meta http-equiv=\"Content-Type\" content=\"text/html\"></head>"},
        {"<head><meta name=\"x\" content=\"charset=utf-8\"></head>",
         "<head>" + block + "<meta name=\"x\" content=\"charset=utf-8\"></head>"},
        {"<head><metadata charset=x></head>", "<head>" + block + "<metadata charset=x></head>"},
        // inside a comment, after the body's opening tag, before the insertion point
        {"<head><!-- <meta charset=x> --></head>", "<head>" + block + "<!-- <meta charset=x> --></head>"},
        {"<head></head><BODY><meta charset=x></body>", "<head>" + block + "</head><BODY><meta charset=x></body>"},
        {"<meta charset=x><head></head>", "<meta charset=x><head>" + block + "</head>"},
        // the text of a script or a title holds no tags; a single-quoted ">" does not end the tag
        {"<head><script>s='<meta charset=x>'</script></head>",
         "<head>" + block + "<script>s='<meta charset=x>'</script></head>"},
        {"<head><meta content='text/html; charset=x' name='a>b' http-equiv=content-type></head>",
         "<head><meta content='text/html; charset=x' name='a>b' http-equiv=content-type>" + block + "</head>"},
        // without head and html tags the search starts at the first byte
        {"<meta charset=x>text", "<meta charset=x>" + block + "text"},
    };
    for (const Case& c : cases) {
        load(c.page);
        // The fields are emptied after loading so that the block is just the empty title, whatever
        // known tags the page contained.
        fields = RebuildFields{};
        EXPECT_EQ(rebuild(), c.rebuilt) << c.page;
    }
}

TEST_F(PageRebuildTest, StaleSpansAreRefreshedSoOnlyTagsInThePageNowGo)
{
    load("<head><meta name=\"author\" content=\"A\"><meta name=\"robots\" content=\"all\"></head>");
    // Makes sure a real span exists before the edit; without it the test could pass with nothing
    // stale to refresh.
    ASSERT_EQ(rig.entry("author").startPos, 6);
    // The page is edited: the author tag is gone and other bytes fill its old place.
    testing::loadPage(rig.cache,
                      "<head><p>keep this text, it is long enough!</p><meta name=\"robots\" content=\"all\"></head>");
    fields = RebuildFields{};
    // With the old span still in place, the 32 bytes from position 6 would have been cut out of
    // the paragraph.
    EXPECT_EQ(rebuild(), "<head><TITLE></TITLE>\r\n<p>keep this text, it is long enough!</p></head>");
    EXPECT_EQ(rig.entry("author").startPos, -1);
}

TEST_F(PageRebuildTest, OfARepeatedTagOnlyTheLastCopyGoes)
{
    // The table keeps one span per name and the last tag found wins, so the fields show "B" and
    // "2". The earlier copies are ordinary bytes to the rebuild and end up behind the block.
    load("<head><title>A</title>\n<meta name=\"description\" content=\"1\">\n<title>B</title>\n"
         "<meta name=\"description\" content=\"2\">\n</head>");
    EXPECT_EQ(fields.text[0], "B");
    EXPECT_EQ(fields.text[1], "2");
    EXPECT_EQ(rebuild(), "<head><TITLE>B</TITLE>\n<META content=\"2\" name=\"description\">\n"
                         "<title>A</title>\n<meta name=\"description\" content=\"1\">\n</head>");
}

TEST(PageLineEndTest, TheFirstLineFeedDecides)
{
    // Looks at the first line feed alone: a CR before it means CR LF, otherwise LF. A lone CR
    // decides nothing, and a page without a line feed gets CR LF. In the UTF-16 case the CR counts
    // although a zero byte separates it from the line feed.
    EXPECT_EQ(pageLineEnd("a\nb\r\n"), "\n");
    EXPECT_EQ(pageLineEnd("\nb"), "\n");
    EXPECT_EQ(pageLineEnd("a\r\nb\n"), "\r\n");
    EXPECT_EQ(pageLineEnd("no line feed\r"), "\r\n");
    EXPECT_EQ(pageLineEnd(""), "\r\n");
    EXPECT_EQ(pageLineEnd(std::string_view("a\0\r\0\n\0", 6)), "\r\n"); // UTF-16LE
}

TEST_F(PageRebuildTest, AnLfPageGainsNoCrLfLines)
{
    // The first line feed stands alone, so each line of the block ends in "\n". The later CR LF
    // belongs to the page and is copied unchanged.
    load("<html><head>\n<title>Old</title>\n</head>\r\n<body>x</body></html>\n");
    fields.text[0] = "New";
    fields.text[1] = "Desc";
    fields.includeMetaTitle = true;
    EXPECT_EQ(rebuild(), "<html><head><TITLE>New</TITLE>\n<META content=\"Desc\" name=\"description\">\n"
                         "<META content=\"New\" name=\"title\">\n\n</head>\r\n<body>x</body></html>\n");
}

TEST_F(PageRebuildTest, EveryLessThanOfTheTitleIsWrittenAsAReference)
{
    load("<head><title>Old</title></head>");
    // A literal closing tag in the field would end the title early and turn the rest into markup.
    // Replacing "<" is enough to prevent that, so ">" is left as it is.
    fields.text[0] = "a </title><script>alert(1)</script> < b";
    EXPECT_EQ(rebuild(), "<head><TITLE>a &lt;/title>&lt;script>alert(1)&lt;/script> &lt; b</TITLE>\r\n</head>");
}

TEST_F(PageRebuildTest, ATitleInsideSvgMathOrTemplateStaysWhereItIs)
{
    // These titles neither fill the title field nor get cut, so the whole body must come out
    // identical even though the page title changes.
    const std::string body = "<body><svg><title>Icon</title></svg><math><title>F</title></math>"
                             "<template><title>T</title></template></body>";
    load("<head><title>Page</title></head>" + body);
    EXPECT_EQ(fields.text[0], "Page");
    fields.text[0] = "New";
    EXPECT_EQ(rebuild(), "<head><TITLE>New</TITLE>\r\n</head>" + body);
}

TEST_F(PageRebuildTest, TheCacheItselfIsNotChanged)
{
    const std::string page = "<head><title>T</title>\n</head>";
    load(page);
    rebuild();
    // The cache's bytes include the spare zero byte behind the page, so it is added to the
    // expected text.
    EXPECT_EQ(rig.cache.bytes(), page + std::string(1, '\0'));
}

TEST(BuildMetaTagTest, BothOrdersTrimWhatTheyTrimAndQuoteDoubleQuotes)
{
    // With the content first the value is trimmed; with the name first the name is trimmed and the
    // value is not, so a caller using that order must trim the value itself. Double quotes become
    // references because they would end the attribute, while "&", "<" and ">" stay.
    EXPECT_EQ(metaTagText(" a b ", "keywords", false), "<META content=\"a b\" name=\"keywords\">\r\n");
    EXPECT_EQ(metaTagText(" a b ", " keywords ", true), "<META name=\"keywords\" content=\" a b \">\r\n");
    EXPECT_EQ(metaTagText("say \"hi\" & <b>, ok", "description", false),
              "<META content=\"say &quot;hi&quot; & <b>, ok\" name=\"description\">\r\n");
    EXPECT_EQ(metaTagText("\"", "author", true), "<META name=\"author\" content=\"&quot;\">\r\n");
}

TEST(PageAssemblerTest, ClearingTakesTheTagAndUpTo33WhiteSpaceBytes)
{
    DocumentCache cache;
    // Layout: "<x>" at 0 to 2, 40 spaces at 3 to 42, "y" at 43, "<z>" at 44 to 46 and three
    // white-space bytes up to the end at 50.
    testing::loadPage(cache, "<x>" + std::string(40, ' ') + "y" + "<z>\r\n\t");
    PageAssembler assembler(cache);
    // The end of a cleared span is exclusive. Of the 40 spaces behind it 33 go as well, which
    // leaves 7.
    assembler.clearSpan(0, 3);
    assembler.clearSpan(44, 47); // the white space runs into the end of the page
    // A negative start stands for a tag that was not found and must clear nothing.
    assembler.clearSpan(-1, 2);
    EXPECT_EQ(assembler.copySpan(0, cache.length()), 8);
    EXPECT_EQ(assembler.output(), std::string(7, ' ') + "y");
}

TEST(PageAssemblerTest, CopyNeedsFromBeforeTo)
{
    DocumentCache cache;
    testing::loadPage(cache, "abc");
    PageAssembler assembler(cache);
    // Unlike clearing, copying includes its end position, so 0 to 1 gives "ab", yet equal
    // positions copy nothing. The result is the size of the output so far, and an end beyond the
    // page is held to the page: 2 to 9 adds only "c" and returns 3.
    EXPECT_EQ(assembler.copySpan(1, 1), 0);
    EXPECT_EQ(assembler.copySpan(0, 1), 2);
    EXPECT_EQ(assembler.copySpan(2, 9), 3);
    EXPECT_EQ(assembler.takeOutput(), "abc");
}

// A lower-case page whose description alone was edited.
const std::string kLowerCasePage = "<html><head>\n<title>Shoes</title>\n"
                                   "<meta name=\"keywords\" content=\"red, blue\">\n"
                                   "<meta name=\"description\" content=\"old\">\n</head><body>x</body></html>";

TEST_F(PageRebuildTest, ChangeOnlyEditedTagsKeepsEveryUneditedTagByteForByte)
{
    load(kLowerCasePage);
    fields.changeOnlyEditedTags = true;
    // Nothing was edited, so no block is written at all, not even the title that a normal rebuild
    // puts in.
    EXPECT_EQ(rebuild(), kLowerCasePage);
    // Keywords are compared as a set of entries here, so another order and spacing do not count as
    // an edit and the page's own tag survives.
    fields.text[3] = "blue,red"; // the same keywords in the scan's order
    EXPECT_EQ(rebuild(), kLowerCasePage);
    // Only the description is cut and written anew. The title and keywords keep their place, case
    // and spelling.
    fields.text[1] = "new";
    EXPECT_EQ(rebuild(), "<html><head><META content=\"new\" name=\"description\">\n\n<title>Shoes</title>\n"
                         "<meta name=\"keywords\" content=\"red, blue\">\n</head><body>x</body></html>");
    // A field holding what the page has no tag for is an edit; an empty one without a tag writes none.
    load("<head></head>");
    // The option set above is still on, since loading replaces the texts only. The empty title has
    // no tag in this page, so it is not an edit and no title element appears.
    fields.text[3] = "red";
    EXPECT_EQ(rebuild(), "<head><META content=\"red\" name=\"keywords\">\r\n</head>");
}

TEST_F(PageRebuildTest, WriteInPageCaseFollowsThePagesFirstTag)
{
    // Affects the case of the tags written, not which ones: without the edited-tags option all
    // three known tags are still moved into the block.
    fields.writeInPageCase = true;
    load(kLowerCasePage);
    fields.text[1] = "new";
    EXPECT_EQ(rebuild(), "<html><head><title>Shoes</title>\n<meta content=\"new\" name=\"description\">\n"
                         "<meta content=\"red, blue\" name=\"keywords\">\n\n</head><body>x</body></html>");
    // The third page shows that an upper-case html tag does not settle the answer when the head
    // tag is lower case. Without any tag the result is false, which means upper case.
    const std::vector<std::pair<std::string, bool>> pages = {
        {"<HTML><HEAD><TITLE>x</TITLE></HEAD></HTML>", false},
        {"<html><head></head></html>", true},
        {"<HTML><head></head></HTML>", true},
        {"no tags at all", false},
    };
    for (const auto& [page, lower] : pages) {
        SCOPED_TRACE(page);
        load(page);
        // The check reads positions from the table, so they are refreshed in the same order as for
        // a rebuild.
        rig.table.clearPositions();
        rig.decoder.rescanPage();
        EXPECT_EQ(tagsInLowerCase(rig.cache, rig.table), lower);
    }
}

} // namespace
} // namespace keyloom::html
