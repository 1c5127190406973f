/*
 * Checks the sitemap files made from a list of addresses and times, reading them back with
 * readSitemap to show that writer and reader agree. The last argument of makeSitemaps is the
 * number of addresses a file may hold.
 */
#include "graph/SitemapWriter.h"
#include "graph/SitemapReader.h"

#include <gtest/gtest.h>

using namespace keyloom::graph;

namespace {

TEST(SitemapWriterTest, WritesOneUrlsetWhenTheAddressesFit)
{
    const auto files = makeSitemaps({{"https://e.org/", 0}, {"https://e.org/a?x=1&y=2", 86400}}, "out/sitemap.xml",
                                    "https://e.org/", 2);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "out/sitemap.xml");
    // The ampersand must be escaped in the XML, and 86400 seconds after the epoch is the start of
    // 2 January 1970. The reader below turns the reference back into a plain ampersand.
    EXPECT_NE(files[0].xml.find("<loc>https://e.org/a?x=1&amp;y=2</loc><lastmod>1970-01-02T00:00:00Z</lastmod>"),
              std::string::npos);
    const SitemapReading back = readSitemap(files[0].xml);
    ASSERT_FALSE(back.problem);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[1].address, "https://e.org/a?x=1&y=2");
}

TEST(SitemapWriterTest, SplitsIntoAnIndexAndPartsOfAtMostPerFile)
{
    std::vector<SitemapAddress> addresses;
    for (int i = 0; i < 5; ++i)
        addresses.push_back({"https://e.org/p" + std::to_string(i) + ".html", i});
    const auto files = makeSitemaps(addresses, "out/sitemap.xml", "https://e.org/", 2);
    // Five addresses at two per file need three parts, of 2, 2 and 1, plus the index. The index
    // comes first, so part n is files[n].
    ASSERT_EQ(files.size(), 4u);
    const SitemapReading index = readSitemap(files[0].xml);
    EXPECT_TRUE(index.index);
    ASSERT_EQ(index.entries.size(), 3u);
    // The index joins the site address to the bare file name; the out folder belongs to the name
    // on disk only.
    EXPECT_EQ(index.entries[2].address, "https://e.org/sitemap-3.xml");
    EXPECT_EQ(files[3].name, "out/sitemap-3.xml");
    EXPECT_EQ(readSitemap(files[1].xml).entries.size(), 2u);
    EXPECT_EQ(readSitemap(files[3].xml).entries.size(), 1u);
}

} // namespace
