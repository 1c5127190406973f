/*
 * Checks the two steps from a link to a file: resolveAddress turns a base and a reference into an
 * absolute http(s) address with the fragment split off, and AddressMap turns such an address into
 * a path below a site's folder, or a file's path back into its address. Resolving works on text
 * alone and runs as a table of parameters. The mapping tests share a fixture that writes a small
 * site to a temporary folder, because fileFor answers by which files exist. The last test needs no
 * site: it only compares how paths are written.
 */
#include "graph/Address.h"
#include "graph/AddressMap.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using keyloom::graph::AddressMap;
using keyloom::graph::resolveAddress;

namespace {

// One row of the table. The expected resource keeps its query but not its fragment, and the
// fragment is expected decoded: "#sec%20two" gives "sec two". When resource is null, fragment is
// not looked at.
struct ResolveCase {
    const char* base;
    const char* reference;
    const char* resource; // nullptr: not an http(s) address
    const char* fragment;
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, ResolvesAsRfc3986Says)
{
    const ResolveCase& c = GetParam();
    const auto resolved = resolveAddress(c.base, c.reference);
    // A row that expects no address ends here, as there is no result whose parts could be
    // compared.
    if (!c.resource) {
        EXPECT_FALSE(resolved) << c.reference;
        return;
    }
    ASSERT_TRUE(resolved) << c.reference;
    EXPECT_EQ(resolved->resource, c.resource);
    EXPECT_EQ(resolved->fragment, c.fragment);
}

// Some rows worth tracing: "../../../up.html" climbs further than /a/ is deep and stops at the
// root, giving /up.html. Spaces around a reference are dropped but one inside becomes %20, while a
// tab or newline inside vanishes. "//cdn.example/lib.js" takes only the scheme from the base.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTest,
    ::testing::Values(ResolveCase{"https://e.org/a/b.html", "../c.html", "https://e.org/c.html", ""},
                      ResolveCase{"https://e.org/a/b.html", "./x/../y.html?q=1#top", "https://e.org/a/y.html?q=1",
                                  "top"},
                      ResolveCase{"https://e.org/a/b.html", "#sec%20two", "https://e.org/a/b.html", "sec two"},
                      ResolveCase{"https://e.org/a/", "../../../up.html", "https://e.org/up.html", ""},
                      ResolveCase{"https://e.org/a/", " my page.html ", "https://e.org/a/my%20page.html", ""},
                      ResolveCase{"https://e.org/a/", "in\tside\n.html", "https://e.org/a/inside.html", ""},
                      ResolveCase{"https://e.org/a/", "caf\xC3\xA9.html", "https://e.org/a/caf%C3%A9.html", ""},
                      ResolveCase{"https://e.org/a/", "HTTPS://E.ORG/x", "https://e.org/x", ""},
                      ResolveCase{"https://e.org/a/", "//cdn.example/lib.js", "https://cdn.example/lib.js", ""},
                      ResolveCase{"https://e.org/a/", "mailto:me@e.org", nullptr, ""},
                      ResolveCase{"https://e.org/a/", "javascript:void(0)", nullptr, ""},
                      ResolveCase{"https://e.org/a/", "data:image/png;base64,AAAA", nullptr, ""}));

class AddressMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The blog folder gets a page but no index.html, which the test of unmapped addresses
        // relies on for "/blog/".
        for (const char* name : {"index.html", "about/index.html", "blog/post2.html", "guide.html", "docs/index.html",
                                 "img/a b.png", "file.tar.gz"})
            write(name);
    }
    // Creates the parent folders first, so a name may contain folders; create_directories accepts
    // those that are already there.
    void write(const std::string& name)
    {
        std::filesystem::create_directories((m_folder.path() / name).parent_path());
        m_folder.write(name, "x");
    }
    keyloom::testing::TempFolder m_folder;
    // Must stay below m_folder, whose path it reads while being initialised. The map is built
    // before SetUp writes the files, so the tests also need it to find files that appear later.
    AddressMap m_map{m_folder.path().string(), "https://example.org/"};
};

TEST_F(AddressMapTest, MapsAddressesToFilesAsStaticHostsServeThem)
{
    // A folder's address gives its index.html with or without the final slash, and a name without
    // an extension may stand for an .html file: "/guide" gives guide.html. The query is ignored,
    // and %20 is decoded to match the name on disk.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/", "index.html"},
        {"https://example.org/about/", "about/index.html"},
        {"https://example.org/about", "about/index.html"},
        {"https://example.org/blog/post2.html", "blog/post2.html"},
        {"https://example.org/guide", "guide.html"},
        {"https://example.org/docs", "docs/index.html"},
        {"https://example.org/img/a%20b.png", "img/a b.png"},
        {"https://example.org/guide.html?lang=en", "guide.html"},
        {"https://example.org/file.tar.gz", "file.tar.gz"},
    };
    for (const auto& [address, file] : cases)
        EXPECT_EQ(m_map.fileFor(address).value_or("(none)"), file) << address;
}

TEST_F(AddressMapTest, LeavesMissingExternalAndEscapingAddressesUnmapped)
{
    // "/blog/" is a real folder without an index page, and the http address differs from the base
    // only in its scheme. The last three hide ".." or a slash behind percent signs, so they must
    // be judged by their decoded form: "%2e%2e/outside.html" would otherwise leave the root.
    for (const char* address :
         {"https://example.org/missing.html", "https://example.org/blog/", "https://other.org/",
          "http://example.org/guide.html", "https://example.org/%2e%2e/outside.html",
          "https://example.org/a/%2E%2E/%2E%2E/etc/passwd", "https://example.org/%2Fetc%2Fhostname"})
        EXPECT_FALSE(m_map.fileFor(address)) << address;
}

TEST_F(AddressMapTest, GivesAnIndexPageItsFoldersAddress)
{
    const std::string root = m_folder.path().string();
    EXPECT_EQ(m_map.pageAddress(root + "/index.html"), "https://example.org/");
    EXPECT_EQ(m_map.pageAddress(root + "/about/index.html"), "https://example.org/about/");
    EXPECT_EQ(m_map.pageAddress(root + "/img/a b.png"), "https://example.org/img/a%20b.png");
    // A base given without a final slash gets one, so that relative paths can be appended to it.
    EXPECT_EQ(AddressMap(root, "https://example.org/blog").base(), "https://example.org/blog/");
}

TEST(AddressMapPaths, ReadsAFilesPathBelowTheRootHoweverBothAreWritten)
{
    struct Case {
        const char* root;
        const char* file;
        const char* relative;
    };
    // An empty result means the file is not below the root, and the root itself counts as not
    // below. Dots are folded before comparing, in the root as well: "/site/x/.." is "/site". Whole
    // folder names must match, since "/sitemap/a.html" also begins with the text "/site".
    const Case cases[] = {
        {"/site", "/site/a/b.html", "a/b.html"},
        {"/site/", "/site/a/b.html", "a/b.html"},
        {"/site", "/site//a/./b.html", "a/b.html"},
        {"/site", "/site/a/../b.html", "b.html"},
        {"/site/x/..", "/site/b.html", "b.html"},
        {".", "./a.html", "a.html"},
        {"site", "site/a.html", "a.html"},
        {"../site", "../site/a/b.html", "a/b.html"},
        {"/site", "/site/..odd/a.html", ""},
        {"/site", "/site/../other/a.html", ""},
        {"/site", "/sitemap/a.html", ""},
        {"/site", "/site", ""},
        {"/site", "/site/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressMap(c.root, "").relativePath(c.file), c.relative) << c.root << " " << c.file;
}

} // namespace
