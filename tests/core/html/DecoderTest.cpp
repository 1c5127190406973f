/*
 * Runs a decoder over small pages and checks what one pass leaves behind: the stripped text, the
 * page title, the value and byte span of each known meta tag, and the html, head and body
 * positions. A decode clears the table entries and the title before its pass, while a rescan only
 * loads the new page, so older results stay visible after it. Positions are zero-based byte
 * offsets; a span's end lies one past the tag's last byte, and -1 means no such tag was found.
 * Options changed on the rig must be set before the pass they should affect.
 */
#include "HtmlTestSupport.h"
#include "html/StructureCheck.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

class DecoderTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and each parameter, so flags, table entries
    // and text changed in one test never reach another.
    testing::DecoderRig rig;
    const std::string& body() const { return rig.decoder.strippedBody; }
};

TEST_F(DecoderTest, SectionPositionsAreThoseOfTheLastTagOfEachKind)
{
    // The tags start at 0, 6, 12, 19, 25, 32 and 39. The second opening body tag at 39 replaces
    // the one at 19, so an opening position can be larger than the closing one; code that uses the
    // pair must not assume an order.
    rig.decode("<html><head></head><body></body></html><BODY>");
    EXPECT_EQ(rig.cache.htmlSection.openPos, 0);
    EXPECT_EQ(rig.cache.htmlSection.closePos, 32);
    EXPECT_EQ(rig.cache.headSection.openPos, 6);
    EXPECT_EQ(rig.cache.headSection.closePos, 12);
    EXPECT_EQ(rig.cache.bodySection.openPos, 39);
    EXPECT_EQ(rig.cache.bodySection.closePos, 25);
    // A longer tag name that merely begins with "head" or "body" does not count, and the positions
    // of the page decoded before are gone.
    rig.decode("<header><bodyx>text");
    EXPECT_EQ(rig.cache.headSection.openPos, -1);
    EXPECT_EQ(rig.cache.bodySection.openPos, -1);
}

TEST_F(DecoderTest, TextBeforeTheBodyIsCollectedAndTextAfterItIsNot)
{
    // "head " and "in body" are joined without a separator, so the space between them comes from
    // the page itself.
    rig.decode("<html><head>head </head><body>in body</body> after</html>");
    EXPECT_EQ(body(), "head in body");
}

TEST_F(DecoderTest, PageWithoutBodyTagsGivesEveryTextRun)
{
    rig.decode("one <b>two</b> three");
    EXPECT_EQ(body(), "one two three");
}

TEST_F(DecoderTest, TextAfterAClosingBodyIsCollectedUntilAnOpeningOneIsSeen)
{
    // Collecting stops once both body tags have been seen, in whichever order. Here the closing
    // tag alone does not stop "b", but the opening tag after it completes the pair and "c" and "d"
    // are dropped.
    rig.decode("a</body>b<body>c</p>d");
    EXPECT_EQ(body(), "ab");
    rig.decode("a<body>b</body>c<body>d");
    EXPECT_EQ(body(), "ab");
}

TEST_F(DecoderTest, BodyOptionOffCollectsNoTextRuns)
{
    // The flag governs plain text runs only: the title text and the alt text have switches of
    // their own and still arrive, in page order.
    rig.flags.includeBodyText = 0;
    rig.decode("<title>T</title><body>text<img alt=\"pic\"></body>");
    EXPECT_EQ(body(), "Tpic");
}

// One page with its expected title and span. The end is exclusive: in "x<title>My Page</title>."
// the tag starts at 1 and its closing tag ends at 22, which gives 23. Without a closing tag the
// span covers the opening tag alone, so "<title>Never closed" ends at 7.
struct TitleCase {
    const char* page;
    const char* title;
    std::int64_t start;
    std::int64_t end;
};

class TitleForms : public DecoderTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleForms, TitleTextAndSpan)
{
    const TitleCase& c = GetParam();
    rig.decode(c.page);
    EXPECT_EQ(rig.decoder.pageTitle, c.title);
    // The title is kept twice, in the decoder and in the table's "pagetitle" entry, and the two
    // must agree because a rebuild is given the table and not the decoder.
    EXPECT_EQ(rig.entry("pagetitle").value, c.title);
    EXPECT_EQ(rig.entry("pagetitle").startPos, c.start);
    EXPECT_EQ(rig.entry("pagetitle").endPos, c.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleForms,
                         ::testing::Values(TitleCase{"x<title>My Page</title>.", "My Page", 1, 23},
                                           TitleCase{"<TITLE>Upper</TITLE>.", "Upper", 0, 20},
                                           TitleCase{"<title lang=\"en\">Attr</title>.", "Attr", 0, 29},
                                           TitleCase{"<title a=\">\">Quoted</title>.", "Quoted", 0, 27},
                                           // the ">" that would end the opening tag lies beyond the closing tag
                                           TitleCase{"<title a=\">No</title> \"> .", "", 0, 21},
                                           TitleCase{"<title>Never closed", "", 0, 7},
                                           TitleCase{"<title></title>.", "", 0, 15},
                                           TitleCase{"no title here", "", -1, -1}));

TEST_F(DecoderTest, TitleTextIsCollectedWhereTheTitleStandsWhenAsked)
{
    rig.decode("a<title>T</title>b");
    EXPECT_EQ(body(), "aTb");
    // Switching this off removes the title from the collected text only; the page title itself is
    // still read.
    rig.flags.includeTitleWithBody = 0;
    rig.decode("a<title>T</title>b");
    EXPECT_EQ(body(), "ab");
}

TEST_F(DecoderTest, AltTextOfImages)
{
    rig.decode("<body>a<IMG SRC=\"x.png\" ALT=\"Red Car\">b</body>");
    EXPECT_EQ(body(), "aRed Carb");
    rig.decode("a<img alt=pic>b"); // no closing quote: nothing, and the tag is still skipped
    EXPECT_EQ(body(), "ab");
    // The open quote hides the ">" that follows, so the tag runs to the end of the page and takes
    // "b" with it.
    rig.decode("a<img alt=\"open>b");
    EXPECT_EQ(body(), "a");
    rig.decode("a<img src=x>b");
    EXPECT_EQ(body(), "ab");
}

TEST_F(DecoderTest, AltTextIsCollectedEvenAfterTheBodyButNotWhenSwitchedOff)
{
    // Alt text does not obey the rule that stops plain text after the body, so an image behind the
    // closing tag still contributes.
    rig.decode("<body></body><img alt=\"late\">");
    EXPECT_EQ(body(), "late");
    rig.flags.includeAltText = 0;
    rig.decode("a<img alt=\"pic\">b");
    EXPECT_EQ(body(), "ab");
}

// One page, the table entry to look up and the value expected there. Outer spaces are trimmed
// while inner ones stay, attribute order and letter case do not matter, and entities are left
// undecoded, unlike in body text. An unquoted value ends at the first space, so "red blue" yields
// "red".
struct MetaCase {
    const char* page;
    const char* name;
    const char* value;
};

class MetaForms : public DecoderTest, public ::testing::WithParamInterface<MetaCase> {};

TEST_P(MetaForms, DecodedValue)
{
    const MetaCase& c = GetParam();
    rig.decode(c.page);
    EXPECT_EQ(rig.entry(c.name).value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetaForms,
    ::testing::Values(MetaCase{"<meta name=\"keywords\" content=\"  red, blue  car \">", "keywords", "red, blue  car"},
                      MetaCase{"<META NAME=\"Keywords\" CONTENT=\"Mixed Case\">", "keywords", "Mixed Case"},
                      MetaCase{"<meta content=\"first\" name=\"author\">", "author", "first"},
                      MetaCase{"<meta name=keywords content=red blue>", "keywords", "red"},
                      // unquoted content as the last attribute has no ending space
                      MetaCase{"<meta name=keywords content=red>", "keywords", ""},
                      MetaCase{"<meta name=robots content=noindex />", "robots", "noindex"},
                      MetaCase{"<meta name='author' content='Ann \"A\" Lee'>", "author", "Ann \"A\" Lee"},
                      MetaCase{"<meta name=\"author\" content='it is'>", "author", "it is"},
                      MetaCase{"<meta name=\"author\" content=\"no end>text", "author", ""},
                      MetaCase{"<meta name=\"keywords\" content=\"&amp;\">", "keywords", "&amp;"}));

TEST_F(DecoderTest, MetaSpanCoversTheTagAndAnUnrecognisedTagIsSkipped)
{
    // The description tag is 37 bytes long and starts at 2, hence the end at 39. The http-equiv
    // tag matches no known name, yet it must vanish from the text as well.
    rig.decode("ab<meta name=\"description\" content=\"D\">cd<meta http-equiv=\"x\" content=\"y\">ef");
    EXPECT_EQ(rig.entry("description").startPos, 2);
    EXPECT_EQ(rig.entry("description").endPos, 39);
    EXPECT_EQ(body(), "abcdef");
}

TEST_F(DecoderTest, MetaWhoseContentNeverEndsIsSkippedLikeAnyTag)
{
    // The content quote never closes, so nothing is stored and the entry keeps -1. The tag then
    // reaches to the end of the page, which is why "b" is missing.
    rig.decode("a<meta name=\"author\" content=\"x>b");
    EXPECT_EQ(rig.entry("author").value, "");
    EXPECT_EQ(rig.entry("author").startPos, -1);
    EXPECT_EQ(body(), "a");
}

TEST_F(DecoderTest, SeveralNameKeysInOneTagShareValueAndSpanWithoutSwallowingTheNextTag)
{
    // The words "name=keywords" inside the content also match, so two entries receive the same
    // 53-byte span. The scan must still move past the tag just once, otherwise "x" or the bold
    // text would be lost.
    rig.decode("<meta name=\"description\" content=\"see name=keywords\">x<b>next</b>");
    EXPECT_EQ(rig.entry("description").value, "see name=keywords");
    EXPECT_EQ(rig.entry("keywords").value, "see name=keywords");
    EXPECT_EQ(rig.entry("keywords").startPos, 0);
    EXPECT_EQ(rig.entry("keywords").endPos, rig.entry("description").endPos);
    EXPECT_EQ(rig.entry("description").endPos, 53);
    EXPECT_EQ(body(), "xnext");
}

TEST_F(DecoderTest, DescriptionIsCollectedAtItsPlaceWhenAsked)
{
    // The value is trimmed before it joins the text, so no space separates it from its neighbours.
    rig.flags.includeDescriptionWithBody = 1;
    rig.decode("before<meta name=\"description\" content=\" The Desc \">after");
    EXPECT_EQ(body(), "beforeThe Descafter");
}

TEST_F(DecoderTest, EntitiesLineBreaksAndSpacesInTheFinalText)
{
    // Entities are decoded a single time, so "&amp;lt;" ends as "&lt;" and not as "<", and their
    // names are case-sensitive. A CR LF pair turns into one space, a lone CR or LF stays, and a
    // run of spaces shrinks to one.
    rig.decode("a&nbsp;b &NBSP; &amp;lt; &quot;q&quot; x&gt;y&lt;z\r\nnext\nlf\rcr   end");
    EXPECT_EQ(body(), "a b &NBSP; &lt; \"q\" x>y<z next\nlf\rcr end");
}

TEST_F(DecoderTest, CommentsAreSkippedWhole)
{
    // The comment must go as a unit: stopping at its first ">" would expose the word "hidden" and
    // let the commented-out meta tag set the author.
    rig.decode("a<!-- <b>hidden</b> <meta name=\"author\" content=\"X\"> -->c");
    EXPECT_EQ(body(), "ac");
    EXPECT_EQ(rig.entry("author").value, "");
    rig.decode("a<!--x> tail"); // no end: only the tag goes
    EXPECT_EQ(body(), "a tail");
}

TEST_F(DecoderTest, ListedTagsSkipTheirContent)
{
    rig.decode("a<script>var x = 1;</script>b<a href=\"l\">link</a>c<style>p{}</style>d<?php if (a > b) ?>e");
    EXPECT_EQ(body(), "abcd b) ?>e"); // server code is skipped to its first ">" only
    // Content is skipped only if a closing tag exists; otherwise just the opening tag is dropped
    // and the text after it survives.
    rig.decode("a<a href=x>no closing anchor");
    EXPECT_EQ(body(), "ano closing anchor");
}

TEST_F(DecoderTest, ReportsProgressEvery801RunsAndAtTheEnd)
{
    std::string page;
    for (int i = 0; i < 1602; ++i)
        page += "<b>"; // 1602 tags, each after a (here empty) text run
    rig.decode(page);
    // 1602 is twice 801, so two reports come from the count and the third from the end of the
    // page.
    EXPECT_EQ(rig.progress.reports, 3);
    EXPECT_EQ(rig.progress.outOfRange, 0);
    EXPECT_TRUE(rig.progress.reachedEnd());
    EXPECT_EQ(rig.progress.lastTotal, static_cast<std::int64_t>(page.size()));
    rig.progress = {};
    rig.rescan(page);
    EXPECT_EQ(rig.progress.reports, 3);
    EXPECT_TRUE(rig.progress.reachedEnd());
}

// A pass cut at any report leaves the last full pass's body text, and the next
// pass gives exactly what an uncut one gives.
TEST_F(DecoderTest, ACancelledPassKeepsTheOldBodyAndTheNextPassIsWhole)
{
    std::string page = "<html><head><title>T</title><meta name=\"description\" content=\"d\"></head><body>";
    for (int i = 0; i < 2000; ++i)
        page += "w" + std::to_string(i) + " <b>x</b>";
    page += "</body></html>";
    // This gives the decoder a known earlier body, so that text kept after a cut can be told apart
    // from text that is empty or half collected.
    rig.decode("<body>old text</body>");
    const std::string oldBody = body();
    rig.progress = {};
    rig.decode(page);
    const std::string wholeBody = body();
    const std::string wholeTitle = rig.decoder.pageTitle;
    const std::string wholeDescription = rig.entry("description").value;
    const int reports = rig.progress.reports;
    // Fewer reports would leave the loop below with hardly any cut in the middle of the page.
    ASSERT_GE(reports, 3);

    for (int cut = 1; cut <= reports; ++cut) {
        // The previous round ended with the whole page decoded, so the old body has to be put back
        // before each cut.
        rig.decode("<body>old text</body>");
        // The short decode above has already reported, so the counter must restart or the cut
        // would fall at an earlier report than intended.
        rig.progress = {};
        rig.progress.cancelAtReport = cut;
        EXPECT_THROW(rig.decode(page), base::Cancelled) << cut;
        // Only the body is compared here, because the rig itself clears the title and the table
        // entries before a decode starts.
        EXPECT_TRUE(body() == oldBody) << cut;
        rig.progress = {};
        rig.decode(page);
        EXPECT_TRUE(body() == wholeBody) << cut;
        EXPECT_EQ(rig.decoder.pageTitle, wholeTitle) << cut;
        EXPECT_EQ(rig.entry("description").value, wholeDescription) << cut;
    }
}

TEST_F(DecoderTest, EachPassRebuildsTheDelimiterTableFromTheOptions)
{
    rig.flags.wordDelimiters = "x";
    rig.decode("text");
    EXPECT_TRUE(rig.chars.isDelimiter('x'));
    EXPECT_FALSE(rig.chars.isDelimiter('.'));
    rig.flags.wordDelimiters = ".";
    // A rescan rebuilds the table too and starts from nothing: "x" must lose its mark and not
    // merely be joined by the new delimiter.
    rig.rescan("text");
    EXPECT_FALSE(rig.chars.isDelimiter('x'));
}

TEST_F(DecoderTest, EmptyPageChangesNothing)
{
    rig.decode("<title>Old</title>old text");
    rig.cache.clearPage();
    // The decoder is called directly because the rig's own decode would clear the title first and
    // hide whether the empty page left it alone.
    rig.decoder.decodePage();
    rig.decoder.rescanPage();
    EXPECT_EQ(body(), "Oldold text");
    EXPECT_EQ(rig.decoder.pageTitle, "Old");
}

TEST_F(DecoderTest, RescanRefreshesPositionsAndValuesButCollectsNothing)
{
    rig.decode("<head><meta name=\"author\" content=\"A\"><title>T</title></head>body");
    const std::string bodyBefore = body();
    // "xx" and the head tag take 8 bytes and the title element 18, which puts the meta tag at 26.
    rig.rescan("xx<head><title>New</title><meta name=\"author\" content=\"B\"></head>");
    EXPECT_EQ(body(), bodyBefore);
    EXPECT_EQ(rig.decoder.pageTitle, "New");
    EXPECT_EQ(rig.entry("author").value, "B");
    EXPECT_EQ(rig.entry("author").startPos, 26);
    EXPECT_EQ(rig.entry("pagetitle").startPos, 8);
    EXPECT_EQ(rig.cache.headSection.openPos, 2);
    // A tag that has gone keeps what the last pass stored.
    rig.rescan("<head></head>");
    // Spans of vanished tags outlive a rescan, so code about to cut by these spans must clear the
    // positions before it rescans.
    EXPECT_EQ(rig.entry("author").value, "B");
    EXPECT_EQ(rig.entry("author").startPos, 26);
}

TEST_F(DecoderTest, ATitleInsideSvgMathOrTemplateIsBodyTextNotThePageTitle)
{
    // With title text switched off, whatever title text still shows up in the body was treated as
    // ordinary text.
    rig.flags.includeTitleWithBody = 0;
    rig.decode("<head><title>Page</title></head><body><svg viewBox=\"0 0 1 1\"><title>Icon</title></svg> "
               "<math><title>F</title></math> <template><template></template><title>T</title></template> "
               "<title>Late</title></body>");
    // "Late" stands outside the three containers and replaces "Page". The inner closing template
    // tag must not end the outer template, or "T" would have become a title.
    EXPECT_EQ(rig.decoder.pageTitle, "Late");
    EXPECT_EQ(body(), "Icon F T ");
    // An unclosed svg keeps every later title out of the head.
    rig.decode("<svg><title>Icon</title>");
    EXPECT_EQ(rig.decoder.pageTitle, "");
    EXPECT_EQ(rig.entry("pagetitle").startPos, -1);
}

TEST_F(DecoderTest, ALessThanInsideTwoByteIso2022JpTextStartsNoTag)
{
    // "\x1b$B" shifts to two-byte text, where "<a" and ">!" are halves of two
    // characters; "\x1b(B" shifts back, and the tags after it count again.
    const std::string page = "<html><head></head><body><p>\x1b$B<a>!\x1b(B</p></body><a href=x>y</a></html>";
    // If "<a>" in the two-byte text counted as a tag, its content would be skipped up to the
    // "</a>" behind the body, and the closing body tag would be missed.
    rig.decode(page);
    EXPECT_EQ(rig.cache.bodySection.closePos, static_cast<std::int64_t>(page.find("</body>")));
    EXPECT_EQ(checkStructure(rig.cache), "");
    EXPECT_NE(body().find("<a>!"), std::string::npos) << body();
    // In one-byte text (and in ISO-2022-KR's designation) a "<" is a tag as ever.
    rig.decode("<html><body>\x1b$)C<a>x</a>\x1b(B<a>y</a></body></html>");
    // The anchors and their content are gone, while the escape sequences stay in the text as plain
    // bytes.
    EXPECT_EQ(body(), "\x1b$)C\x1b(B");
}

TEST_F(DecoderTest, RescanIgnoresImagesAndComments)
{
    // A meta tag inside a comment must stay unseen here as well, or a rebuild that relies on the
    // rescanned spans would cut into the comment.
    rig.rescan("<!-- <meta name=\"author\" content=\"hidden\"> --><img alt=\"x\">");
    EXPECT_EQ(rig.entry("author").value, "");
    EXPECT_EQ(rig.entry("author").startPos, -1);
}

} // namespace
} // namespace keyloom::html
