// The Link and X-Robots-Tag headers as servers write them.

#include "crawl/ContentType.h"
#include "crawl/HttpChecks.h"
#include "crawl/RobotsHeader.h"

#include <gtest/gtest.h>

namespace keyloom::crawl {
namespace {

constexpr const char* kPage = "https://example.org/shop/item?id=4";

struct LinkCase {
    std::vector<std::string> values;
    std::vector<LinkHeaderEntry> entries; // target, rel, hreflang
};

TEST(LinkHeader, EntriesAsRfc8288WritesThem)
{
    const std::vector<LinkCase> cases = {
        {{R"(<https://example.org/shop/item>; rel="canonical")"}, {{"https://example.org/shop/item", "canonical", ""}}},
        // Relative targets resolve against the page; rel lists are lower case, one space between.
        {{"</item>; REL=Canonical"}, {{"https://example.org/item", "canonical", ""}}},
        {{R"(<../fr/>; rel="alternate  Prev"; hreflang=fr)"}, {{"https://example.org/fr/", "alternate prev", "fr"}}},
        // Several entries in one header, and a comma inside a quoted value or a target.
        {{R"(</a,b>; rel="canonical"; title="x, y", <de/>; rel=alternate; hreflang="de-AT")"},
         {{"https://example.org/a,b", "canonical", ""}, {"https://example.org/shop/de/", "alternate", "de-AT"}}},
        // Several headers; only a parameter's first rel counts.
        {{"</1>; rel=next; rel=canonical", R"(</2>;rel="pre\"load")"},
         {{"https://example.org/1", "next", ""}, {"https://example.org/2", "pre\"load", ""}}},
        // A malformed entry is skipped, the next one read.
        {{"garbage, </ok>; rel=canonical"}, {{"https://example.org/ok", "canonical", ""}}},
        {{"</a>; rel=canonical stray words, </b>; rel=next"},
         {{"https://example.org/a", "canonical", ""}, {"https://example.org/b", "next", ""}}},
        // A target that is no http(s) address stays as written; an unclosed one ends the header.
        {{"<urn:isbn:1234>; rel=canonical, <https://example.org/open"}, {{"urn:isbn:1234", "canonical", ""}}},
        {{"", " , "}, {}},
    };
    for (const LinkCase& c : cases) {
        const std::vector<LinkHeaderEntry> entries = parseLinkHeaders(c.values, kPage);
        ASSERT_EQ(entries.size(), c.entries.size()) << c.values.front();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].target, c.entries[i].target) << c.values.front();
            EXPECT_EQ(entries[i].rel, c.entries[i].rel) << c.values.front();
            EXPECT_EQ(entries[i].hreflang, c.entries[i].hreflang) << c.values.front();
        }
    }
}

TEST(ContentType, TheMediaTypeAndWhetherItsBodyMayBeAPage)
{
    struct Case {
        const char* contentType;
        const char* mediaType;
        bool mayBeAPage;
    };
    const Case cases[] = {
        {"text/html", "text/html", true},
        {" Text/HTML ;charset=UTF-8", "text/html", true},
        {"application/XHTML+xml\t; q=1", "application/xhtml+xml", true},
        {"text/plain; charset=us-ascii", "text/plain", true}, // a page a server sends as the wrong type
        {"application/octet-stream", "application/octet-stream", true},
        {"", "", true},
        {"; charset=utf-8", "", true},
        {"image/png", "image/png", false},
        {"application/pdf;", "application/pdf", false},
        {"text/css", "text/css", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mediaTypeOf(c.contentType), c.mediaType) << c.contentType;
        EXPECT_EQ(mayBeAPage(mediaTypeOf(c.contentType)), c.mayBeAPage) << c.contentType;
    }
}

struct RobotsCase {
    std::vector<std::string> values;
    bool noindexForKeyloom;
    std::vector<std::string> noindexAgents;
};

TEST(RobotsHeader, NoindexForWhomTheHeaderSaysIt)
{
    const std::vector<RobotsCase> cases = {
        {{"noindex"}, true, {""}},
        {{"NOINDEX, NOFOLLOW"}, true, {""}},
        {{"none"}, true, {""}},
        {{"nofollow", "noarchive"}, false, {}},
        {{"all", "noindex"}, true, {""}},
        // An agent's name binds the directives after it in the same header.
        {{"googlebot: noindex"}, false, {"googlebot"}},
        {{"googlebot: nofollow, noindex"}, false, {"googlebot"}},
        {{"GoogleBot: nofollow", "otherbot: noindex, nofollow"}, false, {"otherbot"}},
        {{"keyloom: noindex"}, true, {"keyloom"}},
        {{"googlebot: noindex", "noindex"}, true, {"googlebot", ""}},
        // Directives with a value of their own name no agent.
        {{"max-snippet: 20, noindex"}, true, {""}},
        {{"unavailable_after: Friday, 25-Jun-2027 15:00:00 GMT"}, false, {}},
        {{"noindexed", "index"}, false, {}},
        {{}, false, {}},
    };
    for (const RobotsCase& c : cases) {
        const std::string label = c.values.empty() ? "(none)" : c.values.front();
        EXPECT_EQ(xRobotsNoindex(c.values, "Keyloom"), c.noindexForKeyloom) << label;
        EXPECT_EQ(noindexAgents(c.values), c.noindexAgents) << label;
    }
    // The agent is the product name of the User-Agent the crawl sends.
    EXPECT_TRUE(xRobotsNoindex({"keyloom: noindex"}, "Keyloom/2.0 (+https://example.org/bot)"));
    EXPECT_FALSE(xRobotsNoindex({"keyloom: noindex"}, "OtherCrawler/1.0"));
}

} // namespace
} // namespace keyloom::crawl
