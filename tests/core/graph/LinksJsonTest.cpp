/*
 * Checks the JSON text of a page's links in both directions. pageLinksJson must produce, byte for
 * byte, what byLibrary builds with nlohmann::json, and pageLinksFromJsonLine must restore the
 * links from that text. The fixture supplies a graph over a temporary folder in which there.html
 * exists, so that an internal link can have a file or lack one. Each test fills the fixture's page
 * with links from linkTo and sets fragment or hreflang afterwards.
 */
#include "graph/LinksJson.h"
#include "graph/SiteGraph.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace keyloom::graph;
using nlohmann::json;

namespace {

// The page's links as the JSON library writes the object: the form every shard's line has had.
std::string byLibrary(const SiteGraph& graph, const PageLinks& page)
{

    // Starts as an array, so that a page without links writes [] and not null, which a default
    // json value would give.
    json links = json::array();
    for (const PageLink& link : page.links) {
        // The order of the keys here does not matter: nlohmann::json keeps an object's keys
        // sorted, so the text compared has them in alphabetical order.
        json item = {{"kind", linkKindName(link.kind)}, {"address", link.address}, {"resolved", link.resolved},
                     {"offset", link.offset},           {"line", link.line},       {"column", link.column}};
        // Goes by the flag, not the text: a link to "#" writes an empty fragment, while one
        // without "#" writes no such key.
        if (link.hasFragment)
            item["fragment"] = link.fragment;
        if (!link.hreflang.empty())
            item["hreflang"] = link.hreflang;
        // The target has three states: no key for an unresolved or external link, null for an
        // internal address without a file, and otherwise the file's path.
        if (!link.resolved.empty() && graph.addresses().isInternal(link.resolved)) {
            const std::optional<std::string>& file = graph.fileNamedBy(link.resolved);
            item["target"] = file ? json(*file) : json(nullptr);
        }
        links.push_back(std::move(item));
    }
    const json object = {
        {"root", graph.addresses().root()}, {"base", graph.addresses().base()}, {"file", page.file},
        {"address", page.address},          {"noindex", page.noindex},          {"anchors", page.anchors},
        {"links", std::move(links)}};
    // An indent of -1 keeps the object on one line, and false leaves characters such as é as
    // UTF-8. With replace, invalid bytes become U+FFFD; the default handler would throw on them.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Does not split the address: a "#top" in it sets neither hasFragment nor fragment, so the caller
// must. The position is the same for every link, and the test that reads back expects its offset
// of 1234.
PageLink linkTo(std::string address, std::string resolved, LinkKind kind = LinkKind::Anchor)
{
    PageLink link;
    link.address = std::move(address);
    link.resolved = std::move(resolved);
    link.kind = kind;
    link.offset = 1234;
    link.line = 7;
    link.column = 40;
    return link;
}

// A site served at https://example.org/ whose only other page is there.html;
// `page` is its page.html, with no links yet.
class LinksJsonTest : public ::testing::Test {
protected:
    LinksJsonTest()
    {
        page.file = site.file("page.html");
        page.address = "https://example.org/page.html";
    }

    // Must come first, since there and graph are initialised from it in the order of declaration.
    // It is also destroyed last.
    keyloom::testing::TempFolder site;
    const std::string there = site.write("there.html", "x");
    SiteGraph graph{AddressMap(site.path().string(), "https://example.org/")};
    PageLinks page;
};

TEST_F(LinksJsonTest, WritesTheSameBytesAsTheJsonLibrary)
{
    page.anchors = {"a\"quote", "plain", "\xC3\xA9t\xC3\xA9"};
    page.noindex = true;
    page.links.push_back(linkTo("there.html", "https://example.org/there.html"));
    page.links.push_back(linkTo("gone.html#top", "https://example.org/gone.html"));
    page.links.back().hasFragment = true;
    page.links.back().fragment = "top";
    page.links.push_back(linkTo("fr.html", "https://example.org/fr.html", LinkKind::Alternate));
    page.links.back().hreflang = "fr";
    page.links.push_back(linkTo("https://other.org/x", "https://other.org/x", LinkKind::Asset));
    page.links.push_back(linkTo("mailto:someone", "", LinkKind::Anchor));
    page.links.push_back(linkTo("#", "https://example.org/page.html"));
    page.links.back().hasFragment = true; // an empty fragment still shows
    // Texts the library escapes or mends: quote, backslash, control characters, DEL, bad UTF-8.
    page.links.push_back(linkTo("a\\b\"c\td\x01\x7F.png", "https://example.org/a%5Cb.png", LinkKind::Asset));
    // The literal is split because a hex escape takes every hex digit that follows: written
    // together, the b, a and d of "bad" would join \xFE.
    page.links.push_back(linkTo("\xFF\xFE"
                                "bad.html",
                                "https://example.org/%FF.html"));
    page.links.push_back(linkTo("caf\xC3\xA9.html", "https://example.org/caf%C3%A9.html", LinkKind::Frame));
    // The default PageLinks covers the bare form, with empty texts and empty arrays.
    for (const PageLinks& shown : {page, PageLinks{}})
        EXPECT_EQ(pageLinksJson(graph, shown), byLibrary(graph, shown));
}

TEST_F(LinksJsonTest, ReadsBackWhatItWrites)
{
    page.anchors = {"b", "a"};
    page.links.push_back(linkTo("there.html#x", "https://example.org/there.html", LinkKind::Canonical));
    page.links.back().hasFragment = true;
    page.links.back().fragment = "x";
    page.links.push_back(linkTo("gone.html", "https://example.org/gone.html"));
    // The reader takes a whole line, in which the links stand under the key "graph".
    const std::optional<ReadPageLinks> read = pageLinksFromJsonLine("{\"graph\":" + pageLinksJson(graph, page) + "}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->root, graph.addresses().root());
    EXPECT_EQ(read->page.address, page.address);
    // The order of anchors is not kept: they go in as b, a and come back sorted.
    EXPECT_EQ(read->page.anchors, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(read->page.links.size(), 2u);
    EXPECT_EQ(read->page.links[0].kind, LinkKind::Canonical);
    EXPECT_EQ(read->page.links[0].fragment, "x");
    EXPECT_EQ(read->page.links[1].offset, 1234u);
    // files keeps what each target said. A null target is an entry holding nullopt, not a missing
    // one: at() would throw if the address were absent.
    EXPECT_EQ(read->files.at("https://example.org/there.html"), std::optional<std::string>("there.html"));
    EXPECT_EQ(read->files.at("https://example.org/gone.html"), std::nullopt);
}

} // namespace
