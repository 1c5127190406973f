#include "base/FileIO.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace keyloom::base {
namespace {

const std::string kBytes = std::string("line\r\nnul\0byte\rend\xff", 19);

std::size_t entriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

bool runningAsRoot() { return ::geteuid() == 0; }

TEST(FileIOTest, FileExists)
{
    testing::TempFolder folder;
    EXPECT_TRUE(fileExists(folder.write("a.txt", "")));
    EXPECT_TRUE(fileExists(folder.path().string()));
    EXPECT_FALSE(fileExists(folder.file("missing.txt")));
    EXPECT_FALSE(fileExists(""));
}

TEST(FileIOTest, ReadWholeFileGivesTheBytesExactly)
{
    testing::TempFolder folder;
    EXPECT_EQ(readWholeFile(folder.write("page.html", kBytes)), kBytes);
    EXPECT_EQ(readWholeFile(folder.write("empty.html", "")), std::string());
    EXPECT_EQ(readWholeFile(folder.file("missing.html")), std::nullopt);
    EXPECT_EQ(readWholeFile(folder.path().string()), std::nullopt);
    EXPECT_EQ(readWholeFile(""), std::nullopt);
}

// Anything but a regular file is refused at once: a device that never ends, a
// FIFO without a writer (which would block an ordinary open) and a socket.
TEST(FileIOTest, OnlyRegularFilesAreRead)
{
    testing::TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = folder.file("socket");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string link = folder.file("link-to-zero");
    fs::create_symlink("/dev/zero", link);

    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), fifo, socketPath, link}) {
        EXPECT_FALSE(isRegularFile(path)) << path;
        EXPECT_EQ(readWholeFile(path), std::nullopt) << path;
        EXPECT_EQ(readWholeFile(path, noProgress()), std::nullopt) << path;
    }
    ::close(listener);
    EXPECT_TRUE(isRegularFile(folder.write("page.html", "x")));
}

// Read in pieces with progress, the bytes still come whole and the last report is the file's size.
TEST(FileIOTest, ReadWithProgressReportsUpToTheFileSize)
{
    struct LastReport final : Progress {
        void report(std::int64_t done, std::int64_t total) override
        {
            lastDone = done;
            lastTotal = total;
            ++reports;
        }
        bool cancelRequested() const override { return false; }
        std::int64_t lastDone = -1, lastTotal = -1;
        int reports = 0;
    } progress;
    testing::TempFolder folder;
    std::string big(9 << 20, 'a');
    big[5 << 20] = '\0';
    big.back() = 'z';
    EXPECT_EQ(readWholeFile(folder.write("big.html", big), progress), big);
    EXPECT_EQ(progress.lastDone, static_cast<std::int64_t>(big.size()));
    EXPECT_EQ(progress.lastTotal, static_cast<std::int64_t>(big.size()));
    EXPECT_GE(progress.reports, 3);
}

TEST(FileIOTest, WriteCreatesANewFile)
{
    testing::TempFolder folder;
    ASSERT_TRUE(FileWriter{}.write(folder.file("new.html"), kBytes));
    EXPECT_EQ(testing::readFile(folder.file("new.html")), kBytes);
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FileIOTest, WriteReplacesTheWholeOldFile)
{
    testing::TempFolder folder;
    const std::string path = folder.write("page.html", std::string(1000, 'o'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(FileWriter{}.write(path, kBytes));
    EXPECT_EQ(testing::readFile(path), kBytes);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file left";
}

TEST(FileIOTest, WriteThroughALinkReplacesItsTarget)
{
    testing::TempFolder folder;
    const std::string target = folder.write("target.html", "old");
    const std::string link = folder.file("link.html");
    fs::create_symlink(target, link);
    ASSERT_TRUE(FileWriter{}.write(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testing::readFile(target), "new");
}

TEST(FileIOTest, FailuresLeaveTheOldFileAndNoTemporaryFile)
{
    testing::TempFolder folder;
    const std::string old = folder.write("old.html", "old bytes");

    FileWriter failing;
    failing.failAfterBytes = 3;
    EXPECT_FALSE(failing.write(old, kBytes));
    EXPECT_FALSE(failing.write(folder.file("fresh.html"), kBytes));

    const std::string regularFile = folder.write("plain", "x");
    EXPECT_FALSE(FileWriter{}.write(regularFile + "/child.html", kBytes)) << "parent is a regular file";
    fs::create_directory(folder.file("sub"));
    EXPECT_FALSE(FileWriter{}.write(folder.file("sub"), kBytes)) << "target is a folder";
    EXPECT_FALSE(FileWriter{}.write("", kBytes));

    EXPECT_EQ(testing::readFile(old), "old bytes");
    EXPECT_EQ(testing::readFile(regularFile), "x");
    EXPECT_TRUE(fs::is_directory(folder.file("sub")));
    EXPECT_EQ(entriesIn(folder.file("sub")), 0u);
    EXPECT_EQ(entriesIn(folder.path()), 3u) << "old.html, plain and sub only";
}

TEST(FileIOTest, AFullDeviceIsAFailure)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_FALSE(FileWriter{}.write("/dev/full", kBytes));
}

TEST(FileIOTest, ReadOnlyPlacesAreNotWritten)
{
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not bind root";
    testing::TempFolder folder;
    const std::string locked = folder.write("locked.html", "old");
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_FALSE(FileWriter{}.write(locked, kBytes));
    EXPECT_EQ(testing::readFile(locked), "old");

    const fs::path readOnlyFolder = folder.path() / "ro";
    fs::create_directory(readOnlyFolder);
    const std::string inside = (readOnlyFolder / "page.html").string();
    std::ofstream(inside) << "old";
    fs::permissions(readOnlyFolder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FileWriter{}.write(inside, kBytes));
    EXPECT_EQ(testing::readFile(inside), "old");
    EXPECT_EQ(entriesIn(readOnlyFolder), 1u);
    fs::permissions(readOnlyFolder, fs::perms::owner_all);
}

} // namespace
} // namespace keyloom::base
