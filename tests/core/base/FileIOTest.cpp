/*
 * Checks whole-file reading and FileWriter against real files, links, devices and FIFOs, mostly
 * inside temporary folders. An ordinary target is replaced by a temporary file written beside it,
 * while a file with several hard links or a FIFO is written in place. Tests reach the middle of a
 * write through two FileWriter members: failAfterBytes makes it fail early, and whenWritten runs
 * while the temporary file still exists. Counting a folder's entries afterwards shows whether
 * anything was left behind. Some tests need root, others must not have it, and those skip
 * themselves.
 */
#include "base/FileIO.h"

#include "TempFolder.h"
#include "base/SignalCleanup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace keyloom::base {
namespace {

// The length is given because the text holds a NUL, at which a plain literal would end after 9
// bytes. The mixed line ends and the byte FF, which is never valid in UTF-8, would show any
// conversion on the way.
const std::string kBytes = std::string("line\r\nnul\0byte\rend\xff", 19);

// Counts names beginning with a dot too, as the temporary files' names do, but does not look into
// subfolders.
std::size_t entriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The effective user is the one the kernel checks permissions against.
bool runningAsRoot() { return ::geteuid() == 0; }

TEST(FileIOTest, FileExists)
{
    testing::TempFolder folder;
    EXPECT_TRUE(fileExists(folder.write("a.txt", "")));
    EXPECT_TRUE(fileExists(folder.path().string()));
    EXPECT_FALSE(fileExists(folder.file("missing.txt")));
    EXPECT_FALSE(fileExists(""));
}

// An empty file gives an empty string, which callers can tell from the nullopt of a missing file,
// a folder or an empty path.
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
    // Binding the socket to a path is what creates its entry in the folder; nothing ever connects
    // to it.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string link = folder.file("link-to-zero");
    // The link itself is harmless to open; the check has to look at what it leads to.
    fs::create_symlink("/dev/zero", link);

    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), fifo, socketPath, link}) {
        EXPECT_FALSE(isRegularFile(path)) << path;
        EXPECT_EQ(readWholeFile(path), std::nullopt) << path;
        // The overload with progress must refuse the same paths, since it could otherwise read
        // from /dev/zero without end.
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
        // Starting at -1 tells "never reported" from a report of 0 bytes.
        std::int64_t lastDone = -1, lastTotal = -1;
        int reports = 0;
    } progress;
    testing::TempFolder folder;
    // 9 MiB, so that more than one piece is read. The NUL at 5 MiB and the last byte 'z' would
    // show a piece that was lost, swapped or cut short.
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
    // The old file is longer than the 19 new bytes, so any part of it left at the end would show.
    const std::string path = folder.write("page.html", std::string(1000, 'o'));
    // Mode 0600 differs from the 0644 a new file commonly gets, so the check below shows that the
    // old mode was carried over.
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
    // Renaming a temporary file onto the link's own name would have turned the link into a regular
    // file and left the target old.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testing::readFile(target), "new");
}

TEST(FileIOTest, FailuresLeaveTheOldFileAndNoTemporaryFile)
{
    testing::TempFolder folder;
    const std::string old = folder.write("old.html", "old bytes");

    // Stops after 3 of the 19 bytes, once with an old file to keep and once with no file yet.
    // Neither may leave a partial result.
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
    // The count also covers fresh.html, which must not exist after its failed write.
    EXPECT_EQ(entriesIn(folder.path()), 3u) << "old.html, plain and sub only";
}

TEST(FileIOTest, AFullDeviceIsAFailure)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // Linux opens /dev/full without complaint but answers each write with "no space left", so the
    // error shows only once bytes are sent.
    EXPECT_FALSE(FileWriter{}.write("/dev/full", kBytes));
}

TEST(FileIOTest, ReadOnlyPlacesAreNotWritten)
{
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not bind root";
    testing::TempFolder folder;
    const std::string locked = folder.write("locked.html", "old");
    // The folder is still writable, so a rename could replace this file all the same. The writer
    // has to respect the file's own mode.
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_FALSE(FileWriter{}.write(locked, kBytes));
    EXPECT_EQ(testing::readFile(locked), "old");

    const fs::path readOnlyFolder = folder.path() / "ro";
    fs::create_directory(readOnlyFolder);
    const std::string inside = (readOnlyFolder / "page.html").string();
    std::ofstream(inside) << "old";
    // Read and execute let the file inside be opened, but no entry can be created or renamed
    // there, so a temporary file has no place. The page itself stays writable, yet the write must
    // fail.
    fs::permissions(readOnlyFolder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FileWriter{}.write(inside, kBytes));
    EXPECT_EQ(testing::readFile(inside), "old");
    EXPECT_EQ(entriesIn(readOnlyFolder), 1u);
    // Without write permission on the folder its entries could not be deleted when the test cleans
    // up.
    fs::permissions(readOnlyFolder, fs::perms::owner_all);
}

} // namespace
} // namespace keyloom::base

namespace keyloom::base {
namespace {

// Leaves out the set-id and sticky bits, so results compare directly with values such as 0644.
fs::perms permsOf(const std::string& path) { return fs::status(path).permissions() & fs::perms::all; }

// The word struct is needed because the function stat hides the type of the same name. Zeroed
// first, the result is all zeros if the call fails.
struct stat statOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

// While the bytes are written only we may read them; the result gets the old
// file's mode, or the usual mode for a new file.
TEST(FileIOTest, TemporaryFileIsPrivateUntilItReplacesTheTarget)
{
    testing::TempFolder folder;
    const std::string existing = folder.write("shared.html", "old");
    // Group write is the telling bit: a umask of 022 strips it from a newly created file, so 0664
    // survives only if the mode is set explicitly.
    fs::permissions(existing, fs::perms(0664));
    for (const std::string& path : {existing, folder.file("fresh.html")}) {
        FileWriter writer;
        std::string temporary;
        fs::perms whileWriting{};
        // Runs inside write, before the temporary file takes the target's name, so this is the
        // only moment its path and mode can be seen.
        writer.whenWritten = [&](const std::string& p) {
            temporary = p;
            whileWriting = permsOf(p);
        };
        // Fixes the umask so that the mode expected of the new file does not depend on the
        // environment: 0666 without 022 is 0644.
        const mode_t mask = ::umask(022);
        ASSERT_TRUE(writer.write(path, kBytes));
        ::umask(mask);
        EXPECT_EQ(whileWriting, fs::perms(0600)) << path;
        // The same folder means the same file system, which a rename needs to replace the target
        // in one step.
        EXPECT_EQ(fs::path(temporary).parent_path(), folder.path());
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_EQ(testing::readFile(path), kBytes);
    }
    EXPECT_EQ(permsOf(existing), fs::perms(0664));
    EXPECT_EQ(permsOf(folder.file("fresh.html")), fs::perms(0644));
}

TEST(FileIOTest, ReplacedFileKeepsOwnerGroupAndExtendedAttributes)
{
    testing::TempFolder folder;
    const std::string path = folder.write("page.html", "old");
    // Not every file system takes user attributes; where setting one fails, the check below is
    // left out and the rest still runs.
    const bool tagged = ::setxattr(path.c_str(), "user.keyloom.test", "v1", 2, 0) == 0;
    if (runningAsRoot()) {
        // Only root may give a file away. The kernel takes bare numbers, so no such user or group
        // has to exist.
        ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    ASSERT_TRUE(FileWriter{}.write(path, kBytes));
    EXPECT_EQ(testing::readFile(path), kBytes);
    if (runningAsRoot()) {
        EXPECT_EQ(statOf(path).st_uid, 4321u);
        EXPECT_EQ(statOf(path).st_gid, 8765u);
    }
    if (tagged) {
        char value[8] = {};
        // The value was stored as 2 bytes without a NUL; the zeroed buffer supplies the end that
        // the string comparison needs.
        EXPECT_EQ(::getxattr(path.c_str(), "user.keyloom.test", value, sizeof value), 2);
        EXPECT_STREQ(value, "v1");
    }
}

TEST(FileIOTest, EveryHardLinkSeesTheNewBytes)
{
    testing::TempFolder folder;
    // Longer than the new bytes, so writing over it in place must also cut off the old tail.
    const std::string first = folder.write("first.html", std::string(5000, 'o'));
    const std::string second = folder.file("second.html");
    fs::create_hard_link(first, second);
    ASSERT_TRUE(FileWriter{}.write(first, kBytes));
    EXPECT_EQ(testing::readFile(second), kBytes);
    // The same inode shows the two names still share one file. A rename would have given the first
    // name a new file and left the second with the old bytes.
    EXPECT_EQ(statOf(first).st_ino, statOf(second).st_ino);
    EXPECT_EQ(entriesIn(folder.path()), 2u) << "no temporary file left";

    FileWriter failing;
    // Fails after 2 of 9 bytes, and is started through the other name. Both names must still show
    // the earlier bytes whole.
    failing.failAfterBytes = 2;
    EXPECT_FALSE(failing.write(second, "new bytes"));
    EXPECT_EQ(testing::readFile(first), kBytes);
    EXPECT_EQ(entriesIn(folder.path()), 2u);
}

// The whole new page of an in-place rewrite that a kill stopped is found
// beside the page (through a link to it too); one of a running writer is not,
// nor are other pages' or other temporary files.
TEST(FileIOTest, AnInterruptedRewriteIsFoundBesideItsPage)
{
    testing::TempFolder folder;
    const std::string page = folder.write("page.html", "half new, half old");
    fs::create_symlink(page, folder.path() / "alias.html");
    pid_t gone = 999999;
    // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does but
    // belongs to someone else. The loop ends at a number that no process has.
    while (::kill(gone, 0) == 0 || errno == EPERM)
        ++gone;
    EXPECT_EQ(interruptedRewriteOf(page), std::nullopt);
    // The parent process is running, so its number in the name marks a rewrite still under way.
    folder.write(".page.html.keyloom-rewrite-" + std::to_string(::getppid()) + "-0000abcd", "in progress");
    // Without "rewrite" in its name this is an ordinary temporary file, which may be only half
    // written and must not be offered as a whole page.
    folder.write(".page.html.keyloom-" + std::to_string(gone) + "-0000abcd", "stale temporary");
    folder.write(".other.html.keyloom-rewrite-" + std::to_string(gone) + "-0000abcd", "another page's");
    EXPECT_EQ(interruptedRewriteOf(page), std::nullopt);
    const std::string kept = folder.write(".page.html.keyloom-rewrite-" + std::to_string(gone) + "-0000abcd", "new");
    // The path comes back with links resolved, so the expected one is made canonical too, in case
    // the temporary folder is itself reached through a link.
    EXPECT_EQ(interruptedRewriteOf(page), fs::canonical(kept).string());
    EXPECT_EQ(interruptedRewriteOf(folder.file("alias.html")), fs::canonical(kept).string());
    ASSERT_TRUE(FileWriter{}.write(page, kBytes));
    EXPECT_TRUE(fs::exists(kept)) << "a write never removes it: it may be the only whole copy";
}

// Names up to the file system's limit are written, though the temporary name is longer than the name.
TEST(FileIOTest, NamesUpToTheLimitAreWritten)
{
    testing::TempFolder folder;
    // 255 bytes is the usual longest name on Linux file systems. The 5 taken off below make room
    // for ".html", so the whole name has the given length.
    for (std::size_t length : {200u, 237u, 250u, 255u}) {
        const std::string path = folder.file(std::string(length - 5, 'n') + ".html");
        // The first write creates the file and the second replaces it, so both ways have to cope
        // with the long name.
        ASSERT_TRUE(FileWriter{}.write(path, "new")) << length;
        EXPECT_TRUE(FileWriter{}.write(path, kBytes)) << length;
        EXPECT_EQ(testing::readFile(path), kBytes);
        fs::remove(path);
    }
    // One byte over the limit must fail cleanly, and the count below shows that no temporary file
    // stayed.
    EXPECT_FALSE(FileWriter{}.write(folder.file(std::string(256, 'n')), kBytes));
    EXPECT_EQ(entriesIn(folder.path()), 0u);
}

// A link someone else made in a shared sticky folder (as /tmp is) is not followed.
TEST(FileIOTest, OthersLinkInASharedStickyFolderIsRefused)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "making a link owned by another user needs root";
    testing::TempFolder folder;
    const std::string target = folder.write("target.html", "old");
    const fs::path shared = folder.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    const std::string link = (shared / "link.html").string();
    fs::create_symlink(target, link);
    // lchown changes the owner of the link itself; chown would follow it and change the target.
    ASSERT_EQ(::lchown(link.c_str(), 4321, 4321), 0);
    EXPECT_FALSE(FileWriter{}.write(link, kBytes));
    EXPECT_EQ(testing::readFile(target), "old");
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0); // our own link is followed
    EXPECT_TRUE(FileWriter{}.write(link, kBytes));
    EXPECT_EQ(testing::readFile(target), kBytes);
    // Only the link is there: the temporary file belongs beside the target, not beside the link.
    EXPECT_EQ(entriesIn(shared), 1u);
}

// Nor is such a link to a folder on the way to the file, made directly or through another link.
TEST(FileIOTest, OthersLinkToAFolderInASharedStickyFolderIsRefused)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "making a link owned by another user needs root";
    testing::TempFolder folder;
    const fs::path aimed = folder.path() / "aimed";
    fs::create_directory(aimed);
    const fs::path shared = folder.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    const fs::path link = shared / "dirlink";
    fs::create_symlink(aimed, link);
    ASSERT_EQ(::lchown(link.c_str(), 4321, 4321), 0);
    // This link is our own and lies outside the shared folder, but it leads through the refused
    // one. Checking only the first link of a chain would miss it.
    fs::create_symlink(link, folder.path() / "ours");
    // The same folder is reached directly, through our own link, and with a "." in the path, which
    // must not hide the link after it.
    for (const fs::path& path :
         {link / "out.txt", folder.path() / "ours" / "out.txt", shared / "." / "dirlink" / "x"}) {
        EXPECT_FALSE(FileWriter{}.write(path.string(), kBytes)) << path;
        EXPECT_EQ(entriesIn(aimed), 0u) << path;
    }
    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0); // our own link is followed
    EXPECT_TRUE(FileWriter{}.write((link / "out.txt").string(), kBytes));
    EXPECT_EQ(testing::readFile(aimed / "out.txt"), kBytes);
}

TEST(FileIOTest, TemporaryFilesACrashLeftAreRemovedByTheNextWrite)
{
    testing::TempFolder folder;
    const std::string path = folder.write("page.html", "old");
    // Found as in the interrupted rewrite test: a number that no process has, so that its file
    // counts as left by a crash.
    pid_t gone = 999999;
    while (::kill(gone, 0) == 0 || errno == EPERM)
        ++gone;
    const std::string left = folder.write(".page.html.keyloom-" + std::to_string(gone) + "-0000abcd", "half");
    const std::string running =
        folder.write(".page.html.keyloom-" + std::to_string(::getppid()) + "-0000abcd", "in progress");
    // What follows the prefix is no process number, so this is taken for a user's own file and
    // must stay.
    const std::string other = folder.write(".page.html.keyloom-notes", "mine");
    const std::string otherPage = folder.write(".other.html.keyloom-" + std::to_string(gone) + "-0000abcd", "x");
    ASSERT_TRUE(FileWriter{}.write(path, kBytes));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running)) << "another process may still be writing";
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(otherPage)) << "only the written page's own";
}

// A signal that ends the program in the middle of a write takes the temporary
// file with it; the old file stays as it was and the signal still ends the program.
TEST(FileIOTest, SignalDuringAWriteRemovesTheTemporaryFile)
{
    for (int signal : {SIGINT, SIGTERM}) {
        testing::TempFolder folder;
        const std::string path = folder.write("page.html", "old");
        // The signal has to end a whole process, so the write runs in a child and the test looks
        // at what is left.
        const pid_t child = ::fork();
        if (child == 0) {
            // Installed in the child only, so the test program keeps its own signal handling.
            signalCleanup::install();
            FileWriter writer;
            // Raised when the bytes are written but the target is not yet replaced, so there is a
            // temporary file to remove.
            writer.whenWritten = [signal](const std::string&) { ::raise(signal); };
            // The signal ends the child inside the write: its result never comes.
            static_cast<void>(writer.write(path, kBytes));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must die of the signal itself. Cleaning up and then exiting with a code would
        // not count, nor would coming back from the write, which ends in _exit(0).
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(testing::readFile(path), "old");
        EXPECT_EQ(entriesIn(folder.path()), 1u) << "signal " << signal;
    }
}

} // namespace
} // namespace keyloom::base

namespace keyloom::base {
namespace {

// A FIFO as the target is written in place, all of it, however slowly its reader reads.
TEST(FileIOTest, AFifoTargetGetsEveryByte)
{
    testing::TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string bytes(1 << 20, 'x'); // far more than a pipe holds
    const pid_t reader = ::fork();
    if (reader == 0) {
        // Opening waits until a writer opens the other end.
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        std::size_t total = 0;
        char buffer[4096];
        // A read gives 0 once the writer has closed the FIFO, which ends the loop. The exit code
        // then tells the parent whether exactly 1 MiB arrived.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            total += static_cast<std::size_t>(n);
        ::_exit(total == (1u << 20) ? 0 : 1);
    }
    // The reader may not have opened the FIFO yet: without one the write fails at once.
    bool written = false;
    // Up to 200 tries 10 ms apart give the reader about two seconds to open its end.
    for (int attempt = 0; attempt < 200 && !written; ++attempt) {
        written = FileWriter{}.write(fifo, bytes);
        if (!written)
            ::usleep(10000);
    }
    EXPECT_TRUE(written);
    int status = 0;
    ::waitpid(reader, &status, 0);
    // The writer's success alone is not enough: the reader's exit code confirms that every byte
    // came through.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace keyloom::base
