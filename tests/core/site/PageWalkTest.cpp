/*
 * Tests how PageWalk turns folders, single files and list text into pages, and how Shard divides
 * keys among shards. The walk tests build a TempFolder, feed it in through addPath or addListText,
 * then compare the pages by shard key, which for a walked folder is the path below it with '/'
 * between parts. Paths that could not be taken end up in problems(), where the failure flag tells
 * a real error from a mere notice. The Shard tests need no files: they check the split itself and
 * the parser of the "k/n" form.
 */
#include "site/PageWalk.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

using keyloom::site::PageWalk;
using keyloom::testing::TempFolder;

namespace {

std::vector<std::string> shardKeys(const PageWalk& walk)
{
    std::vector<std::string> keys;
    for (const auto& page : walk.pages())
        keys.push_back(page.shardKey);
    return keys;
}

// Writes a file, making the folders on its way.
void writeFile(const TempFolder& folder, const std::string& name, const std::string& bytes = "<title>x</title>")
{
    // The parent folders must exist before the write; for a plain name the parent is the temporary
    // folder itself, and creating it again does nothing.
    std::filesystem::create_directories((folder.path() / name).parent_path());
    folder.write(name, bytes);
}

} // namespace

TEST(PageWalk, FolderGivesPagesInByteOrderOncePerFileAndSkipsLoops)
{
    TempFolder folder;
    // The endings mix upper and lower case to show that the default patterns ignore case;
    // notes.txt matches none of them and is left out without a problem.
    for (const char* name : {"b.html", "B.HTM", "a.Html", "notes.txt", "sub/z.htm", "sub/deep/y.html", "sub-page.htm"})
        writeFile(folder, name);
    // This link leads back to the top folder, so a walk that followed it blindly would go down
    // sub/deep/loop/sub/deep/loop without end.
    std::filesystem::create_directory_symlink(folder.path(), folder.path() / "sub/deep/loop");
    std::filesystem::create_symlink(folder.path() / "b.html", folder.path() / "zz-same.html");
    // A pipe has a matching name but is no regular file. Opening one for reading can block until a
    // writer comes, so it must not become a page.
    mkfifo(folder.file("pipe.html").c_str(), 0600);

    PageWalk walk;
    walk.addPath(folder.path().string());
    walk.addPath(folder.file("b.html")); // named twice: taken once

    // "sub-page.htm" < "sub/..." because '-' sorts before '/'.
    EXPECT_EQ(shardKeys(walk),
              (std::vector<std::string>{"B.HTM", "a.Html", "b.html", "sub-page.htm", "sub/deep/y.html", "sub/z.htm"}));
    // The loop is the one thing reported. The second link to b.html, the repeated path and the
    // pipe are dropped silently.
    ASSERT_EQ(walk.problems().size(), 1u);
    EXPECT_NE(walk.problems()[0].message.find("loop"), std::string::npos);
    EXPECT_FALSE(walk.problems()[0].failure);
}

TEST(PageWalk, IncludeAndExcludePatterns)
{
    TempFolder folder;
    for (const char* name : {"a.html", "b.php", "drafts/c.html", "keep/d.html", "keep/e.txt"})
        writeFile(folder, name);
    const std::map<std::string, std::pair<keyloom::site::WalkOptions, std::vector<std::string>>> cases = {
        {"include replaces the default", {{{"*.php"}, {}}, {"b.php"}}},
        {"exclude a folder", {{{}, {"drafts"}}, {"a.html", "keep/d.html"}}},
        {"pattern with a slash", {{{"keep/*"}, {}}, {"keep/d.html", "keep/e.txt"}}},
        {"user patterns keep case", {{{"*.HTML"}, {}}, {}}},
    };
    for (const auto& [what, test] : cases) {
        PageWalk walk(test.first);
        walk.addPath(folder.path().string());
        EXPECT_EQ(shardKeys(walk), test.second) << what;
    }
}

TEST(PageWalk, MissingPathsAndListFilesAreReportedAndSkipped)
{
    TempFolder folder;
    const std::string page = folder.write("one.txt", "x"); // a file by name is a page whatever its name
    PageWalk walk;
    // The list mixes both line endings with blank lines. A carriage return left on a path would
    // make the first file look missing, and a blank line taken as a path would add a second
    // problem.
    walk.addListText("\r\n" + page + "\r\n\n" + folder.file("gone.html") + "\n");
    ASSERT_EQ(walk.pages().size(), 1u);
    EXPECT_EQ(walk.pages()[0].path, page);
    ASSERT_EQ(walk.problems().size(), 1u);
    EXPECT_EQ(walk.problems()[0].path, folder.file("gone.html"));
    EXPECT_TRUE(walk.problems()[0].failure);
}

TEST(PageWalk, UnreadableFolderIsReportedAndTheWalkGoesOn)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    TempFolder folder;
    folder.write("a.html", "x");
    writeFile(folder, "locked/b.html");
    std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::none);
    PageWalk walk;
    walk.addPath(folder.path().string());
    // Access comes back before the assertions, since a failing ASSERT returns at once and would
    // leave the folder locked.
    std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(shardKeys(walk), std::vector<std::string>{"a.html"});
    ASSERT_EQ(walk.problems().size(), 1u);
    EXPECT_TRUE(walk.problems()[0].failure);
}

TEST(Shard, EveryKeyFallsInExactlyOneShard)
{
    for (std::uint32_t count : {1u, 3u, 4u}) {
        // Counts keys per shard; shard k is numbered from 1, so its count sits at k - 1.
        std::vector<int> perShard(count, 0);
        for (int i = 0; i < 400; ++i) {
            const std::string key = "dir/page" + std::to_string(i) + ".html";
            int holders = 0;
            for (std::uint32_t k = 1; k <= count; ++k)
                if (keyloom::site::Shard{k, count}.holds(key)) {
                    ++holders;
                    ++perShard[k - 1];
                }
            EXPECT_EQ(holders, 1) << key;
        }
        // Each shard must hold more than half of an even share: with 3 shards, 400 / 3 is 133 and
        // half of that is 66, so at least 67 keys.
        for (int share : perShard)
            EXPECT_GT(share, 400 / static_cast<int>(count) / 2) << "shards of " << count << " are lopsided";
    }
}

TEST(Shard, ParsesOnlyKOfN)
{
    keyloom::site::Shard shard;
    EXPECT_TRUE(keyloom::site::parseShard("2/4", shard));
    EXPECT_EQ(shard.index, 2u);
    EXPECT_EQ(shard.count, 4u);
    // The index runs from 1 to the count, so 0/4 and 5/4 fail, and signs, missing parts and
    // trailing text are refused too.
    for (const char* bad : {"0/4", "5/4", "1/0", "4", "a/b", "1/4x", "/4", "-1/4"})
        EXPECT_FALSE(keyloom::site::parseShard(bad, shard)) << bad;
}
