#include "graph/LinksJson.h"
#include "graph/RobotsRules.h"
#include "graph/SiteGraph.h"
#include "graph/SitemapReader.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using keyloom::graph::readSitemap;
using keyloom::graph::RobotsRules;

namespace {

TEST(RobotsRulesTest, TakesTheStarGroupsLongestMatchAllowWinningATie)
{
    const RobotsRules robots("User-agent: otherbot\nDisallow: /\n\n"
                             "User-agent: a\nUser-agent: *   # both share the group\n"
                             "Disallow: /private/\nAllow: /private/open\nDisallow: /*.pdf$\n"
                             "Disallow: /tie\nAllow: /tie\nDisallow:\n"
                             "Sitemap: https://example.org/sitemap.xml\n");
    const std::pair<const char*, bool> cases[] = {
        {"/", true},
        {"/private/", false},
        {"/private/x.html", false},
        {"/private/open.html", true},
        {"/files/a.pdf", false},
        {"/files/a.pdf?x=1", true},
        {"/tie.html", true},
        {"/privatex", true},
    };
    for (const auto& [path, allowed] : cases)
        EXPECT_EQ(robots.allows(path), allowed) << path;
    EXPECT_EQ(robots.sitemaps(), std::vector<std::string>{"https://example.org/sitemap.xml"});
    EXPECT_TRUE(RobotsRules("User-agent: googlebot\nDisallow: /\n").allows("/a.html"));
}

TEST(RobotsRulesTest, ACrawlerNamedByItsTokenTakesItsOwnGroupsOnly)
{
    const char* text = "User-agent: *\nDisallow: /private/\nCrawl-delay: 5\n\n"
                       "User-agent: KEYLOOM\nDisallow: /only-keyloom\nCrawl-delay: 0.5\n\n"
                       "User-agent: other\nUser-agent: keyloom\nDisallow: /shared\n";
    struct Case {
        const char* agent;
        const char* path;
        bool allowed;
    };
    const Case cases[] = {
        {"Keyloom", "/private/x", true},                                    // its own groups replace the "*" ones
        {"Keyloom", "/only-keyloom", false}, {"Keyloom", "/shared", false}, // groups naming it are merged
        {"Otherbot", "/private/x", false},   {"Otherbot", "/only-keyloom", true}, {"", "/private/x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RobotsRules(text, c.agent).allows(c.path), c.allowed) << c.agent << " " << c.path;
    EXPECT_EQ(RobotsRules(text, "Keyloom").crawlDelay(), 0.5);
    EXPECT_EQ(RobotsRules(text, "Otherbot").crawlDelay(), 5.0);
    for (const char* delay : {"soon", "-1", "", "1e9"})
        EXPECT_FALSE(RobotsRules(std::string("User-agent: *\nCrawl-delay: ") + delay + "\n", "Keyloom").crawlDelay())
            << delay;
}

TEST(SitemapReaderTest, ReadsUrlsetsAndIndexesAndRefusesTheRest)
{
    const auto urls = readSitemap("<?xml version=\"1.0\"?>\n"
                                  "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
                                  "<url><loc> https://e.org/a?x=1&amp;y=2 </loc><lastmod>2026-01-01</lastmod></url>\n"
                                  "<url><loc>https://e.org/b</loc></url></urlset>");
    ASSERT_FALSE(urls.problem) << *urls.problem;
    EXPECT_FALSE(urls.index);
    ASSERT_EQ(urls.entries.size(), 2u);
    EXPECT_EQ(urls.entries[0].address, "https://e.org/a?x=1&y=2");
    EXPECT_EQ(urls.entries[0].line, 3u);

    const auto index = readSitemap("<sitemapindex><sitemap><loc>https://e.org/s1.xml</loc></sitemap></sitemapindex>");
    EXPECT_TRUE(index.index);
    ASSERT_EQ(index.entries.size(), 1u);

    EXPECT_TRUE(readSitemap("<urlset><url><loc>x</loc></url>").problem);
    EXPECT_TRUE(readSitemap("<html><body/></html>").problem);
    EXPECT_TRUE(readSitemap("").problem);
}

} // namespace

namespace {

using keyloom::graph::AddressMap;
using keyloom::graph::CrawlerFiles;
using keyloom::graph::SiteGraph;

// "CODE MESSAGE" of each finding about the site's files, and each page's codes.
std::vector<std::string> checked(SiteGraph& graph)
{
    const keyloom::graph::GraphFindings found = graph.check(keyloom::audit::AuditRules(), {});
    std::vector<std::string> all;
    for (const auto& finding : found.site)
        all.push_back(finding.code + " " + finding.message);
    for (const auto& [file, findings] : found.pages)
        for (const auto& finding : findings)
            all.push_back(file + " " + finding.code);
    return all;
}

keyloom::graph::PageLinks page(const std::string& file, const std::string& address)
{
    keyloom::graph::PageLinks links;
    links.file = file;
    links.address = address;
    links.indexKinds();
    return links;
}

// The crawler files one machine read, carried as a JSONL line to another that
// cannot reach the folder, give the same findings; a file not carried is not there.
TEST(CrawlerFilesTest, CarriedFilesGiveTheFindingsOfTheFolder)
{
    keyloom::testing::TempFolder folder;
    const std::string root = folder.path().string();
    const std::string base = "https://example.org/";
    folder.write("robots.txt", "User-agent: *\nDisallow: /private/\nSitemap: https://example.org/index.xml\n");
    folder.write("index.xml",
                 "<?xml version=\"1.0\"?><sitemapindex xmlns=\"http://www.sitemaps.org/schemas/"
                 "sitemap/0.9\"><sitemap><loc>https://example.org/part.xml</loc></sitemap></sitemapindex>");
    folder.write("part.xml", "<?xml version=\"1.0\"?><urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"
                             "<url><loc>https://example.org/</loc></url><url><loc>https://example.org/gone.html</loc>"
                             "</url></urlset>");
    folder.write("index.html", "<html></html>");
    folder.write("about.html", "<html></html>");

    SiteGraph here{AddressMap(root, base)};
    here.addPage(page(root + "/index.html", base));
    here.addPage(page(root + "/about.html", base + "about.html"));
    const std::vector<std::string> expected = checked(here);
    ASSERT_NE(std::find(expected.begin(), expected.end(),
                        "sitemap-url-missing part.xml line 1 lists https://example.org/gone.html, which names no page "
                        "of the site"),
              expected.end());
    const CrawlerFiles read = here.readCrawlerFiles();
    EXPECT_EQ(read.texts.size(), 3u);
    const std::string line = keyloom::graph::crawlerFilesJsonLine(read);
    ASSERT_TRUE(line.starts_with(keyloom::graph::kCrawlerFilesLineStart));
    const std::optional<CrawlerFiles> carried = keyloom::graph::crawlerFilesFromJsonLine(line);
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->texts, read.texts);
    EXPECT_EQ(carried->named, read.named);
    EXPECT_FALSE(keyloom::graph::crawlerFilesFromJsonLine("{\"siteFiles\":{\"texts\":[]}}"));

    const std::vector<std::string> pages = {root + "/index.html", root + "/about.html"};
    std::filesystem::remove_all(folder.path()); // the merging machine has no copy
    SiteGraph there{AddressMap(root, base)};
    there.addPage(page(pages[0], base));
    there.addPage(page(pages[1], base + "about.html"));
    there.knowFile(base, "index.html");
    there.knowFile(base + "about.html", "about.html");
    there.takeCrawlerFiles(*carried);
    EXPECT_EQ(checked(there), expected);

    SiteGraph none{AddressMap(root, base)};
    none.addPage(page(pages[0], base));
    none.takeCrawlerFiles({});
    for (const std::string& finding : checked(none))
        EXPECT_EQ(finding.rfind("sitemap", 0), std::string::npos) << finding;
}

// A shard's word for the file an address names never takes the reading outside the root.
TEST(CrawlerFilesTest, ASitemapNamedOutsideTheRootIsNotRead)
{
    keyloom::testing::TempFolder folder;
    const std::string root = (folder.path() / "site").string();
    std::filesystem::create_directory(root);
    folder.write("outside.xml", "not a sitemap");
    folder.write("site/robots.txt", "Sitemap: https://example.org/map.xml\n");
    folder.write("site/index.html", "<html></html>");
    for (const std::string& escape :
         std::vector<std::string>{"../outside.xml", (folder.path() / "outside.xml").string()}) {
        SiteGraph graph{AddressMap(root, "https://example.org/")};
        graph.addPage(page(root + "/index.html", "https://example.org/"));
        graph.knowFile("https://example.org/map.xml", escape);
        for (const std::string& finding : checked(graph))
            if (finding.rfind("sitemap-invalid", 0) == 0) {
                EXPECT_TRUE(finding.ends_with("it cannot be read")) << escape << ": " << finding;
            }
        EXPECT_EQ(graph.readCrawlerFiles().texts.count(escape), 0u);
    }
}

} // namespace
