/*
 * Checks how the links of an HTML page are collected: kind, resolved address, byte offset, line
 * and column, along with the page's anchors and its noindex flag. The page tests go through
 * linksOf, which runs the page audit with a visitor that passes the parsed tree to
 * collectPageLinks and returns what it gathered. Links come back in document order, so the tests
 * pick them by index once the count is asserted. The refresh parser is called directly, and a size
 * limit on PageLink is checked at compile time.
 */
#include "graph/PageLinks.h"

#include "audit/PageAudit.h"
#include "text/Encoding.h"

#include <gtest/gtest.h>

using namespace keyloom;
using graph::LinkKind;

namespace {

graph::PageLinks linksOf(const std::string& page, std::optional<text::Encoding> encoding = std::nullopt)
{
    graph::PageLinks links;
    // The visitor fills links by reference and the audit gets only a pointer to it, so both must
    // live until auditPageBytes returns.
    const audit::TreeVisitor visit = [&](const audit::PageTree& tree, const audit::AuditInput& input) {
        links = graph::collectPageLinks(tree, input, "https://example.org/dir/page.html");
    };
    audit::auditPageBytes({page, encoding, "page.html", "", 0, &visit}, audit::AuditRules());
    return links;
}

TEST(PageLinksTest, TakesEveryKindOfReferenceWithItsPosition)
{
    const std::string page =
        "<html><head>\n"
        "<link rel=\"stylesheet\" href=\"s.css\"><link rel=\"canonical\" href=\"/c.html\">\n"
        "<link rel=\"alternate\" hreflang=\"fr\" href=\"fr.html\"><link rel=\"next\" href=\"2.html\">\n"
        "<meta http-equiv=\"Refresh\" content=\"5; URL='later.html'\">\n"
        "<script src=\"app.js\"></script></head><body id=\"top2\">\n"
        "<a href=\"a.html#x\" name=\"here\">a</a><img src=i.png srcset=\"i1.png 1x, i2.png 2x\">\n"
        "<iframe src=\"f.html\"></iframe><video src=v.mp4 poster=p.jpg></video>"
        "<object data=o.svg></object><area href=\"m.html\">\n"
        "</body></html>";
    const graph::PageLinks links = linksOf(page);
    // Document order, with one entry per address: the srcset gives two assets without their 1x and
    // 2x, and the video gives its source and then its poster. A link with rel=next counts as an
    // Anchor, not as an Asset like the stylesheet.
    const std::vector<std::pair<LinkKind, std::string>> expected = {
        {LinkKind::Asset, "https://example.org/dir/s.css"},        {LinkKind::Canonical, "https://example.org/c.html"},
        {LinkKind::Alternate, "https://example.org/dir/fr.html"},  {LinkKind::Anchor, "https://example.org/dir/2.html"},
        {LinkKind::Refresh, "https://example.org/dir/later.html"}, {LinkKind::Asset, "https://example.org/dir/app.js"},
        {LinkKind::Anchor, "https://example.org/dir/a.html"},      {LinkKind::Asset, "https://example.org/dir/i.png"},
        {LinkKind::Asset, "https://example.org/dir/i1.png"},       {LinkKind::Asset, "https://example.org/dir/i2.png"},
        {LinkKind::Frame, "https://example.org/dir/f.html"},       {LinkKind::Asset, "https://example.org/dir/v.mp4"},
        {LinkKind::Asset, "https://example.org/dir/p.jpg"},        {LinkKind::Asset, "https://example.org/dir/o.svg"},
        {LinkKind::Anchor, "https://example.org/dir/m.html"},
    };
    ASSERT_EQ(links.links.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(links.links[i].kind, expected[i].first) << i;
        EXPECT_EQ(links.links[i].resolved, expected[i].second) << i;
        // The address is kept as the page spells it, so the page's bytes at the offset must repeat
        // it exactly.
        EXPECT_EQ(page.compare(links.links[i].offset, links.links[i].address.size(), links.links[i].address), 0)
            << "offset of " << links.links[i].address;
    }
    const graph::PageLink& anchor = links.links[6];
    // The resolved address compared above ends at a.html; the part after the # is held apart.
    EXPECT_EQ(anchor.fragment, "x");
    EXPECT_EQ(anchor.line, 6u);
    // Lines and columns count from 1: five line breaks come before this tag, and the nine
    // characters up to and including the opening quote put the address in column 10.
    EXPECT_EQ(anchor.column, 10u);
    EXPECT_EQ(links.links[2].hreflang, "fr");
    // An anchor can come from a name attribute, as here, or from an id on any element, as with the
    // body's top2.
    EXPECT_TRUE(links.hasAnchor("here"));
    EXPECT_TRUE(links.hasAnchor("top2"));
    EXPECT_FALSE(links.noindex);
}

TEST(PageLinksTest, HonoursBaseHrefAndNoindex)
{
    const graph::PageLinks links = linksOf("<head><base href=\"/root/\"><meta name=robots content=\"NOINDEX, follow\">"
                                           "</head><a href=\"x.html\">x</a>");
    ASSERT_EQ(links.links.size(), 1u);
    EXPECT_EQ(links.links[0].resolved, "https://example.org/root/x.html");
    EXPECT_TRUE(links.noindex);
}

TEST(PageLinksTest, ResolvesEveryLinkAgainstTheFirstBaseWhereverItStands)
{
    // A link before the BASE element resolves against it too; a BASE naming the page itself sets nothing, and
    // one after the base in force changes nothing.
    const graph::PageLinks links = linksOf("<head><link rel=stylesheet href=\"s.css\"><base href=\"page.html\">"
                                           "<base href=\"/root/\"><base href=\"/other/\"></head>"
                                           "<a href=\"x.html\">x</a>");
    ASSERT_EQ(links.links.size(), 2u);
    // This link stands before both BASE elements, so its address can only be settled once the
    // whole page has been seen.
    EXPECT_EQ(links.links[0].resolved, "https://example.org/root/s.css");
    EXPECT_EQ(links.links[1].resolved, "https://example.org/root/x.html");
}

TEST(PageLinksTest, GivesOffsetsInThePagesOwnBytes)
{
    // "é" is one byte in Windows-1252 and two in UTF-8.
    const std::string page = "<p>\xE9\xE9\xE9</p><a href=\"x.html\">x</a>";
    const graph::PageLinks links = linksOf(page, text::Encoding::windows1252());
    ASSERT_EQ(links.links.size(), 1u);
    EXPECT_EQ(links.links[0].offset, page.find("x.html"));
    // 3 bytes of p tag, 3 accented letters, 4 of closing tag and 9 up to the quote make 19, so the
    // address starts in column 20. Counted in UTF-8 bytes the letters would take 6 and the column
    // would be 23.
    EXPECT_EQ(links.links[0].column, 20u);
}

TEST(PageLinksTest, GivesEveryLinksOffsetInThePagesOwnBytesWhateverTheEncoding)
{
    // Characters of different widths before, between and after the links, in each encoding.
    struct Case {
        text::Encoding encoding;
        std::string page;
        // The first link's address in the page's own bytes, so that it can be searched for in the
        // page as it stands.
        std::string linkText;
    };
    const auto utf16 = [](std::string_view ascii) {
        std::string out;
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    // The length 6 is needed because the literal holds zero bytes and would otherwise be cut after
    // the first one. It is a two-byte character followed by a surrogate pair of four bytes.
    const std::string utf16Page = utf16("<p>") + std::string("\xE9\x00\x3D\xD8\x00\xDE", 6) +
                                  utf16("</p><a href=\"a.html\">a</a><p>") + "\xAC\x20" +
                                  utf16("</p><a href=\"b.html\">b</a><a href=\"c.html\">c</a>");
    const std::vector<Case> cases = {
        {text::Encoding::windows1252(),
         "<p>\xE9\x80</p><a href=\"a.html\">a</a><p>\x9C\xFF\xE9</p><a href=\"b.html\">b</a><a href=\"c.html\">c</a>",
         "a.html"},
        {text::Encoding::utf16Le(), utf16Page, utf16("a.html")},
        {*text::Encoding::byName("Shift_JIS"),
         "<p>\x82\xA0\x82\xA2</p><a href=\"a.html\">a</a><p>\x88\x9F</p><a href=\"b.html\">b</a><a "
         "href=\"c.html\">c</a>",
         "a.html"},
    };
    for (const Case& c : cases) {
        const graph::PageLinks links = linksOf(c.page, c.encoding);
        ASSERT_EQ(links.links.size(), 3u) << c.encoding.name();
        std::string name = c.linkText; // its first byte is the link's letter in every encoding here
        for (std::size_t i = 0; i < 3; ++i) {
            name[0] = static_cast<char>('a' + i);
            // In the Windows-1252 page a.html starts at byte 18 (3 + 2 + 4 + 9); the same text in
            // UTF-8 would put it at 21, because the two characters before it take 2 and 3 bytes
            // there.
            EXPECT_EQ(links.links[i].offset, c.page.find(name)) << c.encoding.name() << " link " << i;
        }
    }
}

TEST(PageLinksTest, ReadsTheRefreshTarget)
{
    EXPECT_EQ(graph::refreshTarget("0; url=next.html"), "next.html");
    // Spaces around the equals sign are skipped and the quotes are dropped, but the space inside
    // them stays.
    EXPECT_EQ(graph::refreshTarget("3;URL = 'a b.html'"), "a b.html");
    // A comma separates as well as a semicolon, and the url= prefix may be left out. A delay
    // alone, as below, gives an empty target.
    EXPECT_EQ(graph::refreshTarget("0, next.html"), "next.html");
    EXPECT_EQ(graph::refreshTarget("30"), "");
}

} // namespace

// This counts the struct itself, not memory its members may hold elsewhere; a new field that takes
// it past 144 bytes stops the build.
static_assert(sizeof(keyloom::graph::PageLink) <= 144, "a link's fixed cost is stated in PageLinks.h");
