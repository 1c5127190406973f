// A page's links as the Open Folder panel lists them, from the site's graph.

#include "site/PageLinkLists.h"

#include "TempFolder.h"
#include "audit/PageAudit.h"

#include <gtest/gtest.h>

namespace keyloom::site {
namespace {

// "PAGE ADDRESS KIND LINE:COLUMN STATUS", the page relative to the site's folder.
std::vector<std::string> shown(const std::vector<ListedLink>& links, const std::string& root)
{
    std::vector<std::string> rows;
    for (const ListedLink& link : links)
        rows.push_back(link.page.substr(root.size() + 1) + " " + link.address + " " +
                       std::string(graph::linkKindName(link.kind)) + " " + std::to_string(link.line) + ":" +
                       std::to_string(link.column) + " " + std::string(graph::linkStatusName(link.status)));
    return rows;
}

TEST(PageLinkLists, BrokenInboundAndOutboundOfEachPage)
{
    testing::TempFolder folder;
    const std::map<std::string, std::string> pages = {
        {"index.html", "<a href=\"a.html\">a</a> <a href=\"#self\" id=\"self\">me</a>\n"
                       "<a href=\"gone.html\">x</a> <img src=\"no.png\"> <a href=\"https://other.example/\">out</a>"},
        {"a.html", "<a href=\"index.html\">home</a> <a href=\"./#nowhere\">home again</a>"},
        {"lone.html", "nothing"},
    };
    graph::SiteGraph graph(graph::AddressMap(folder.path().string(), ""));
    const audit::TreeVisitor collect = graph.collector();
    // The site is all there before its pages are read, as a folder is: the files links name are looked up as they are
    // read.
    for (const auto& [name, body] : pages)
        folder.write(name, "<html><body>" + body + "</body></html>");
    for (const auto& [name, body] : pages) {
        const std::string path = folder.file(name);
        const std::string bytes = testing::readFile(path);
        audit::auditPageBytes({bytes, std::nullopt, path, "", 0, &collect}, audit::AuditRules());
    }
    graph.check(audit::AuditRules(), {});
    const PageLinkLists lists(graph);
    const std::string root = folder.path().string();
    const std::string index = folder.file("index.html"), a = folder.file("a.html"), lone = folder.file("lone.html");

    EXPECT_EQ(
        shown(lists.outbound(index), root),
        (std::vector<std::string>{"index.html a.html link 1:22 ok", "index.html #self link 1:45 ok",
                                  "index.html gone.html link 2:10 missing", "index.html no.png asset 2:37 missing",
                                  "index.html https://other.example/ link 2:55 external"}));
    EXPECT_EQ(shown(lists.broken(index), root), (std::vector<std::string>{"index.html gone.html link 2:10 missing",
                                                                          "index.html no.png asset 2:37 missing"}));
    // Each link in from another page, the page's own to itself left out.
    EXPECT_EQ(
        shown(lists.inbound(index), root),
        (std::vector<std::string>{"a.html index.html link 1:22 ok", "a.html ./#nowhere link 1:52 fragment-missing"}));
    EXPECT_EQ(shown(lists.broken(a), root), (std::vector<std::string>{"a.html ./#nowhere link 1:52 fragment-missing"}));
    EXPECT_EQ(shown(lists.inbound(a), root), (std::vector<std::string>{"index.html a.html link 1:22 ok"}));
    EXPECT_TRUE(lists.inbound(lone).empty());
    EXPECT_TRUE(lists.outbound(lone).empty());
    EXPECT_TRUE(lists.outbound(folder.file("not-in-the-site.html")).empty());

    // A link's offset is where its address stands in the page's bytes.
    const ListedLink gone = lists.broken(index).front();
    EXPECT_EQ(testing::readFile(index).substr(gone.offset, gone.address.size()), "gone.html");
}

} // namespace
} // namespace keyloom::site
