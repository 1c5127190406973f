// --map URL=FOLDER: which file makes the page at an address.

#include "crawl/FolderMap.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace keyloom::crawl {
namespace {

using keyloom::testing::TempFolder;

// Lays out two folders that compete for the same addresses. "site" holds a blog.html and a
// blogger/ folder next to its ordinary pages, so that a mapping of /blog/ to "blog-out" can be
// told apart from both.
class FolderMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"site/index.html", "site/about/index.html", "site/contact.html", "site/blog.html",
                                 "site/café menu.html", "site/files/report.pdf", "site/blogger/index.html",
                                 "blog-out/index.html", "blog-out/first-post.html", "blog-out/2026/index.html"}) {
            // The folder is made before the file is written into it. Several files share a parent,
            // which is fine, as create_directories accepts a folder that already exists.
            std::filesystem::create_directories(std::filesystem::path(m_temp.file(file)).parent_path());
            m_temp.write(file, "<title>x</title>");
        }
    }
    std::string folder(const std::string& name) const { return m_temp.file(name); }

    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A mapping
    // that does not parse marks the test as failed and an empty one is returned, so the caller
    // carries on without a throw.
    FolderMapping mapping(const std::string& argument) const
    {
        std::string error;
        const std::optional<FolderMapping> parsed = parseFolderMapping(argument, error);
        EXPECT_TRUE(parsed) << argument << ": " << error;
        return parsed.value_or(FolderMapping{});
    }

    TempFolder m_temp;
};

TEST_F(FolderMapTest, MappingsAreReadAndNormalised)
{
    // The prefix always comes out ending in a slash: a bare host gains one, and /blog becomes
    // /blog/. In the last case /a/../blog/ is resolved to /blog/ and the fragment #top is dropped.
    const struct {
        std::string argument;
        std::string prefix;
    } cases[] = {
        {"https://example.org/=" + folder("site"), "https://example.org/"},
        {"https://example.org=" + folder("site"), "https://example.org/"},
        {"http://example.org/blog=" + folder("blog-out"), "http://example.org/blog/"},
        {"https://example.org/a/../blog/#top=" + folder("blog-out"), "https://example.org/blog/"},
    };
    for (const auto& c : cases) {
        const FolderMapping m = mapping(c.argument);
        EXPECT_EQ(m.prefix, c.prefix) << c.argument;
        // Everything after the first "=" is expected as the folder, unchanged. This holds for the
        // table because none of its addresses contains a "=".
        EXPECT_EQ(m.folder, c.argument.substr(c.argument.find('=') + 1)) << c.argument;
    }
    // A folder whose name holds "=" is taken whole.
    std::filesystem::create_directories(folder("a=b"));
    // The argument splits at its first "=", which leaves ".../a=b" as the folder; splitting at the
    // last one would give just "b".
    EXPECT_EQ(mapping("https://example.org/=" + folder("a=b")).folder, folder("a=b"));
}

TEST_F(FolderMapTest, BadMappingsSayWhy)
{
    std::filesystem::create_directories(folder("empty"));
    // A path that exists but is a file gets the same message as a path that does not exist.
    m_temp.write("plain.txt", "x");
    // In the row with ?lang=fr, a query remains in the address whichever "=" is taken as its end,
    // so the message names the query and not the folder.
    const struct {
        std::string argument;
        std::string error;
    } cases[] = {
        {"https://example.org/", "expected URL=FOLDER"},
        {"=" + folder("site"), "expected URL=FOLDER"},
        {"https://example.org/=", "expected URL=FOLDER"},
        {"example.org=" + folder("site"), "is no absolute http or https address"},
        {"/about/=" + folder("site"), "is no absolute http or https address"},
        {"ftp://example.org/=" + folder("site"), "is no absolute http or https address"},
        {"https://example.org/?lang=fr=" + folder("site"), "has a query"},
        {"https://example.org/=" + folder("missing"), "no such folder: \"" + folder("missing") + "\""},
        {"https://example.org/=" + m_temp.file("plain.txt"), "no such folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseFolderMapping(c.argument, error)) << c.argument;
        // Each row gives only a part of the message, so wording around it may change without
        // touching the table.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.argument << ": " << error;
    }
}

TEST_F(FolderMapTest, LongestPrefixWinsAndStaticHostRulesFindTheFile)
{
    // Given shortest first: the order of --map does not matter.
    const FolderMap map({mapping("https://example.org/=" + folder("site")),
                         mapping("https://example.org/blog/=" + folder("blog-out"))});
    const std::string site = folder("site");
    const std::string blog = folder("blog-out");
    const struct {
        const char* address;
        std::optional<std::string> file;
    } cases[] = {
        {"https://example.org/", site + "/index.html"},
        {"https://example.org/about/", site + "/about/index.html"},
        {"https://example.org/about", site + "/about/index.html"},
        {"https://example.org/contact", site + "/contact.html"},
        {"https://example.org/contact.html?utm=x#form", site + "/contact.html"},
        {"https://example.org/caf%C3%A9%20menu.html", site + "/café menu.html"},
        {"https://example.org/files/report.pdf", site + "/files/report.pdf"},
        // The longer prefix holds its own pages, whatever the shorter one's folder has.
        {"https://example.org/blog/", blog + "/index.html"},
        {"https://example.org/blog", blog + "/index.html"},
        {"https://example.org/blog/first-post", blog + "/first-post.html"},
        {"https://example.org/blog/2026/", blog + "/2026/index.html"},
        {"https://example.org/blog/missing", std::nullopt},
        // "blog/" is a prefix of "blogger/" as text only: that page is the site's.
        {"https://example.org/blogger/", site + "/blogger/index.html"},
        // An encoded dot segment is a dot segment, as browsers read it: the site's page, not the blog's.
        {"https://example.org/blog/%2e%2e/contact.html", site + "/contact.html"},
        // Nothing leads out of a mapping's folder, and other sites are no mapping's.
        {"https://example.org/..%2fplain.txt", std::nullopt},
        {"https://other.example.org/", std::nullopt},
        {"http://example.org/", std::nullopt},
        {"not an address", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> file = map.fileFor(c.address);
        // Stops unless both sides agree on whether there is a file, so once the found one is known
        // to exist, the expected one can be dereferenced too.
        ASSERT_EQ(file.has_value(), c.file.has_value()) << c.address << " -> " << file.value_or("(none)");
        if (file) {
            // Both paths are normalised as text, without touching the disk, so a doubled separator
            // or a "." step is no difference.
            EXPECT_EQ(std::filesystem::path(*file).lexically_normal(),
                      std::filesystem::path(*c.file).lexically_normal())
                << c.address;
        }
    }
    EXPECT_FALSE(map.empty());
    EXPECT_TRUE(FolderMap({}).empty());
    // Without mappings the lookup is still allowed and finds nothing.
    EXPECT_FALSE(FolderMap({}).fileFor("https://example.org/"));
}

} // namespace
} // namespace keyloom::crawl
