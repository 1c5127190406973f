/*
 * Checks the readers of the two files that a site offers to crawlers. RobotsRules parses
 * robots.txt text once, picks the groups that apply to an agent, and then answers for paths, crawl
 * delay and sitemap addresses. readSitemap turns XML into a list of addresses with their lines,
 * tells an index from a plain list, and reports a problem for anything else. The input is text
 * held in the tests, so no site or disk is needed.
 */
#include "graph/RobotsRules.h"
#include "graph/SitemapReader.h"

#include <gtest/gtest.h>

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
    // "/private/open.html" matches Disallow "/private/" (9 characters) and Allow "/private/open"
    // (13), so the longer one allows it. The "$" ties ".pdf" to the end of the path, so
    // "/files/a.pdf?x=1" escapes that rule. The empty Disallow forbids nothing.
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
    // With neither a "*" group nor one of its own, a crawler may fetch everything.
    EXPECT_TRUE(RobotsRules("User-agent: googlebot\nDisallow: /\n").allows("/a.html"));
}

TEST(RobotsRulesTest, ACrawlerNamedByItsTokenTakesItsOwnGroupsOnly)
{
    // The agent is matched whatever its case, and the last group counts for keyloom although
    // "other" is named first. An empty agent falls back to the "*" group.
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
    // The delay comes from the first of the two keyloom groups; the second sets none.
    EXPECT_EQ(RobotsRules(text, "Keyloom").crawlDelay(), 0.5);
    EXPECT_EQ(RobotsRules(text, "Otherbot").crawlDelay(), 5.0);
    // A delay that is no number, negative, missing or absurdly large is dropped, not clamped to
    // some limit.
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
    // The message after << is evaluated only when the check fails, which is just when problem
    // holds a text to dereference.
    ASSERT_FALSE(urls.problem) << *urls.problem;
    EXPECT_FALSE(urls.index);
    ASSERT_EQ(urls.entries.size(), 2u);
    EXPECT_EQ(urls.entries[0].address, "https://e.org/a?x=1&y=2");
    // Lines count from 1: the XML declaration and the urlset tag take the first two.
    EXPECT_EQ(urls.entries[0].line, 3u);

    const auto index = readSitemap("<sitemapindex><sitemap><loc>https://e.org/s1.xml</loc></sitemap></sitemapindex>");
    EXPECT_TRUE(index.index);
    ASSERT_EQ(index.entries.size(), 1u);

    // The three refusals differ: a urlset that is never closed, well-formed XML with another root
    // element, and no text at all.
    EXPECT_TRUE(readSitemap("<urlset><url><loc>x</loc></url>").problem);
    EXPECT_TRUE(readSitemap("<html><body/></html>").problem);
    EXPECT_TRUE(readSitemap("").problem);
}

} // namespace
