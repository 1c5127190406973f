// Broken and hostile pages are audited without a crash, every position inside the page.

#include "audit/PageAudit.h"
#include "audit/PageTree.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::audit {
namespace {

std::string repeated(std::string_view part, std::size_t times)
{
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

bool hasCode(const AuditResult& result, std::string_view code)
{
    for (const Finding& f : result.findings)
        if (f.code == code)
            return true;
    return false;
}

TEST(AuditHostileInput, EveryPositionPointsInsideThePage)
{
    // The NUL case passes its length, since a plain literal would stop at the first NUL; 36 takes
    // in the literal's closing NUL as well. The sizes are large on purpose: a value of ten million
    // bytes and 200,000 open brackets make recursion or quadratic work show.
    const std::string cases[] = {
        "",
        "<",
        "<title>never closed",
        "</div></p></body></html><p>stray end tags first",
        "<body><h1>A body without a head</h1><img src=x></body>",
        "<html><head><title>t</title><meta name=description content='" + std::string(10'000'000, 'x') + "'>",
        std::string("<title>nul\0bytes</title>\0<h1>\0</h1>", 36),
        "<title>\xff\xfe invalid \xc3\x28 utf-8 \xed\xa0\x80</title><p>\x80\x80</p>",
        "<script type=\"application/ld+json\">" + repeated("[", 200'000) + "</script>",
        "<!-- an unclosed comment <title>x</title>",
        "<a href=\"" + std::string(100'000, '"') + "\">",
    };
    for (const std::string& page : cases) {
        const AuditResult result = auditPage({page, "page.html", "focus words", 0, {}}, AuditRules());
        for (const Finding& f : result.findings) {
            // An offset equal to the page's size is already outside. The empty page has no
            // position inside it, so 0 is the one offset allowed there.
            EXPECT_TRUE(page.empty() ? f.offset == 0 : f.offset < page.size()) << f.code;
            EXPECT_GE(f.line, 1u);
            EXPECT_GE(f.column, 1u);
        }
    }
}

TEST(AuditHostileInput, DeepNestingIsCappedAndTheRestStillAudited)
{
    const std::string page = "<html lang=en><head><title>Deep</title></head><body>" + repeated("<div>", 100'000) +
                             "<img src=a.png>" + repeated("</div>", 100'000) + "</body></html>";
    const PageTree tree(page);
    EXPECT_TRUE(tree.nestingCapped());
    // Each "<div>" takes 5 bytes, so this is the DIV that follows maxNestingDepth open ones. With
    // a depth of 256 it starts 1280 bytes after the first. HTML and BODY are open too but do not
    // count towards the depth.
    EXPECT_EQ(tree.firstCappedOffset(), page.find("<div>") + 5 * maxNestingDepth);

    const AuditResult result = auditPage({page, "", "", 0, {}}, AuditRules());
    EXPECT_TRUE(hasCode(result, "nesting-too-deep"));
    EXPECT_TRUE(hasCode(result, "img-alt-missing")); // below the cap, still found
}

TEST(AuditHostileInput, NestingCapLeavesOrdinaryPagesAlone)
{
    // The cap goes by elements open at once, not by tags seen: 256 nested DIVs pass and 257 do
    // not, while 100,000 pairs opened and closed in turn never go deeper than one.
    struct Case {
        std::string page;
        bool capped;
    };
    const Case cases[] = {
        {repeated("<div>", 256) + repeated("</div>", 256), false},
        {repeated("<div>", 257), true},
        {repeated("<div></div>", 100'000), false},
        {repeated("<p>unclosed paragraph ", 10'000), false}, // the parser closes each one itself
        {repeated("<li>item ", 10'000), false},
        {repeated("<img src=x><br><meta charset=utf-8>", 10'000), false}, // void elements
        {"<script>" + repeated("<div>", 1000) + "</script>", false},      // not elements inside a script
        {"<!--" + repeated("<div>", 1000) + "-->", false},
        {"<div title=\"" + repeated("<div>", 1000) + "\"></div>", false}, // nor inside a quoted value
    };
    // Only the first 60 characters are printed on failure, as some of these pages run to hundreds
    // of thousands of bytes.
    for (const Case& c : cases)
        EXPECT_EQ(PageTree(c.page).nestingCapped(), c.capped) << c.page.substr(0, 60);
}

// The parser compares every attribute of a tag with those before it: past the
// limit they are blanked, so such a page parses at once, with every offset kept.
TEST(AuditHostileInput, AttributesPastTheLimitOnOneTagAreBlanked)
{
    // The names all differ, a0 to a99999, so comparing each with those before it would take about
    // five billion comparisons.
    std::string attributes;
    for (int i = 0; i < 100'000; ++i)
        attributes += " a" + std::to_string(i) + "=v";
    const std::string page = "<html lang=en><head><title>Many</title></head><body><p>x</p><div" + attributes +
                             ">text</div><img src=a.png></body></html>";
    const PageTree tree(page);
    EXPECT_TRUE(tree.attributesCapped());
    // The offset reported is that of the tag's "<", not of the first attribute blanked.
    EXPECT_EQ(tree.firstAttributesCappedOffset(), page.find("<div"));
    // The two caps are separate: many attributes on one tag must not count as depth.
    EXPECT_FALSE(tree.nestingCapped());

    const AuditResult result = auditPage({page, "", "", 0, {}}, AuditRules());
    ASSERT_TRUE(hasCode(result, "attributes-too-many"));
    for (const Finding& f : result.findings) {
        if (f.code == "img-alt-missing") {
            EXPECT_EQ(f.offset, page.find("<img")); // offsets after the blanked span are the page's
        }
    }
    // The loop above checks nothing if the finding is absent, so its presence is required here.
    EXPECT_TRUE(hasCode(result, "img-alt-missing"));
}

TEST(AuditHostileInput, AttributeCapLeavesOrdinaryTagsAlone)
{
    struct Case {
        std::string page;
        bool capped;
    };
    // Numbers the attributes to keep their names distinct: tag("div", "a", 2, ">") gives "<div a0
    // a1>".
    const auto tag = [](std::string_view name, std::string_view attribute, int count, std::string_view end) {
        std::string text = "<" + std::string(name);
        for (int i = 0; i < count; ++i)
            text += " " + std::string(attribute) + std::to_string(i);
        return text + std::string(end);
    };
    // The limit is 256 attributes on a tag, and the 257th sets the cap. Repeated names count each
    // time: 300 attributes all named a are over it, though a browser would keep only the first. A
    // value does not count as an attribute of its own, so 256 of "a=b" still pass.
    const Case cases[] = {
        {tag("div", "a", 256, ">"), false},
        {tag("div", "a", 257, ">"), true},
        {tag("div", "a", 257, "/>"), true},
        {tag("/div", "a", 257, ">"), true}, // an end tag's attributes are read too
        {tag("script", "a", 257, "></script>"), true},
        {"<div title=\"" + repeated(" a", 1000) + "\">", false}, // one quoted value
        {"<div " + repeated("a=b ", 256) + ">", false},
        {"<div " + repeated("a = 'b c' ", 300) + ">", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageTree(c.page).attributesCapped(), c.capped) << c.page.substr(0, 60);
}

} // namespace
} // namespace keyloom::audit
