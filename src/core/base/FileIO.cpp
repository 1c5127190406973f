#include "base/FileIO.h"

#include "base/LargeBuffer.h"

#include "base/SignalCleanup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace keyloom::base {

bool fileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(fs::path(path), error) && !error;
}

namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads into `bytes` from `done` up to its size, at most `piece` bytes a call;
// returns the count read, which is short only at an early end of file, or -1.
std::int64_t readInto(int fd, std::string& bytes, std::size_t done, std::size_t piece)
{
    const std::size_t want = std::min(piece, bytes.size() - done);
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, bytes.data() + done + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

// The open file's bytes, read straight into one buffer of `total` bytes;
// nullopt when it cannot be read.
std::optional<std::string> readOpenFile(int fd, std::int64_t total, Progress* progress)
{
    constexpr std::size_t kPiece = 4 << 20;
    // Room for the few spare bytes the document cache puts after a page, so
    // that taking the page over never copies it.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(total) + LoadedBytes::kSpareRoom);
    preferLargePages(bytes);
    bytes.resize(static_cast<std::size_t>(total));
    const std::size_t piece = progress != nullptr ? kPiece : bytes.size();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t got = readInto(fd, bytes, done, piece);
        if (got < 0)
            return std::nullopt;
        done += static_cast<std::size_t>(got);
        if (progress != nullptr)
            progress->step(static_cast<std::int64_t>(done), total);
        if (got == 0)
            break; // the file was made shorter while it was read
    }
    bytes.resize(done);
    return bytes;
}

// A regular file opened for reading, with its size; the open never waits (a
// FIFO without a writer) and nothing but a regular file is accepted, so a
// device that never ends cannot fill the memory.
struct OpenedFile {
    FileDescriptor file;
    std::int64_t size = 0;
};

std::optional<OpenedFile> openRegularFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return OpenedFile{std::move(file), static_cast<std::int64_t>(status.st_size)};
}

// Throws std::bad_alloc when the page does not fit in memory.
std::optional<std::string> readRegularFile(const std::string& path, Progress* progress)
{
    const std::optional<OpenedFile> opened = openRegularFile(path);
    if (!opened)
        return std::nullopt;
    return readOpenFile(opened->file.get(), opened->size, progress);
}

// Below this size reading costs less than setting up a mapping.
constexpr std::int64_t kSmallestMappedPage = std::int64_t{1} << 20;

std::optional<LoadedBytes> readPage(const std::string& path, PageReading how, Progress* progress)
{
    const std::optional<OpenedFile> opened = openRegularFile(path);
    if (!opened)
        return std::nullopt;
    if (how == PageReading::MapLargeFiles && opened->size >= kSmallestMappedPage) {
        std::optional<LoadedBytes> mapped =
            LoadedBytes::mapFile(opened->file.get(), static_cast<std::size_t>(opened->size));
        if (mapped) {
            if (progress != nullptr)
                progress->step(opened->size, opened->size);
            return mapped;
        }
    }
    std::optional<std::string> bytes = readOpenFile(opened->file.get(), opened->size, progress);
    if (!bytes)
        return std::nullopt;
    return LoadedBytes(std::move(*bytes));
}

} // namespace

bool isRegularFile(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::string> readWholeFile(const std::string& path) { return readRegularFile(path, nullptr); }

std::optional<std::string> readWholeFile(const std::string& path, Progress& progress)
{
    return readRegularFile(path, &progress);
}

std::optional<LoadedBytes> readPageFile(const std::string& path, PageReading how)
{
    return readPage(path, how, nullptr);
}

std::optional<LoadedBytes> readPageFile(const std::string& path, PageReading how, Progress& progress)
{
    return readPage(path, how, &progress);
}

namespace {

constexpr std::string_view kTemporaryMark = ".keyloom-";
// The temporary file of an in-place rewrite is renamed so, with the same
// ending, while the page is rewritten; stale temporaries of the other naming
// are removed, these never are.
constexpr std::string_view kRewriteMark = ".keyloom-rewrite-";
// A temporary name is "." + the target's name (cut to fit) + a mark + process
// id + "-" + 8 hex digits; this many bytes past the name at most.
constexpr std::size_t kTemporaryExtra = 1 + kRewriteMark.size() + 10 + 1 + 8;

// Test seam: KEYLOOM_TEST_PAUSE_AT=PHASE:FOLDER makes a write stop at the
// named phase, make FOLDER/paused and wait until FOLDER/go exists, so that a
// test can stop the program at that moment. Phases: temporary-written,
// in-place-start, in-place-half, in-place-written.
void pauseForTest(std::string_view phase)
{
    const char* setting = std::getenv("KEYLOOM_TEST_PAUSE_AT");
    if (setting == nullptr)
        return;
    const std::string_view text(setting);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.substr(0, colon) != phase)
        return;
    const std::string folder(text.substr(colon + 1));
    const int paused = ::open((folder + "/paused").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (paused < 0)
        return;
    ::close(paused);
    const std::string go = folder + "/go";
    while (::access(go.c_str(), F_OK) != 0) {
        const timespec wait{0, 2'000'000};
        ::nanosleep(&wait, nullptr);
    }
}

// Writes all of `bytes` (or stops after failAfter, the test seam); false on any failure.
bool writeAll(int fd, std::string_view bytes, const std::optional<std::size_t>& failAfter)
{
    const std::size_t count = failAfter ? std::min(*failAfter, bytes.size()) : bytes.size();
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes.data() + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return count == bytes.size();
}

std::size_t nameLimit(const fs::path& folder)
{
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// "." + the name, cut so that a whole temporary name stays within the folder's name limit.
std::string temporaryPrefix(const fs::path& folder, const std::string& name, std::string_view mark = kTemporaryMark)
{
    const std::size_t limit = nameLimit(folder);
    const std::size_t keep = limit > kTemporaryExtra ? limit - kTemporaryExtra : 1;
    return "." + name.substr(0, keep) + std::string(mark);
}

// The process id and hex ending of a temporary name after its prefix, or -1.
long ownerOf(const std::string& rest)
{
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || rest.size() != dash + 9 ||
        rest.find_first_not_of("0123456789") != dash ||
        rest.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos)
        return -1;
    return std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
}

bool isRunning(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Removes temporary files of this naming beside the target that a process no
// longer running left behind (a crash, a kill).
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const long pid = ownerOf(name.substr(prefix.size()));
        if (pid < 0 || (pid != static_cast<long>(::getpid()) && isRunning(pid)))
            continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

// A new file created exclusively with mode 0600 beside the target; removed
// again unless kept, and named to the signal cleanup while it exists.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& folder, const std::string& prefix)
    {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "%ld-%08x", static_cast<long>(::getpid()),
                          static_cast<unsigned>(random()));
            m_path = folder / (prefix + suffix);
            m_registered = signalCleanup::registerFile(m_path.string());
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (m_fd < 0) {
                unregister();
                if (errno != EEXIST)
                    break;
            }
        }
    }
    ~TemporaryFile()
    {
        closeFile();
        if (!m_kept)
            ::unlink(m_path.c_str());
        unregister();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const fs::path& path() const { return m_path; }
    bool closeFile()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }
    void keep() { m_kept = true; }

private:
    void unregister()
    {
        if (std::exchange(m_registered, false))
            signalCleanup::unregisterFile();
    }

    fs::path m_path;
    int m_fd = -1;
    bool m_registered = false;
    bool m_kept = false;
};

bool syncFolder(const fs::path& folder)
{
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

// The mode a program's new file gets: 0666 less the umask, read without
// changing it (umask() would change it for every thread for a moment).
mode_t newFileMode()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
    return 0644;
}

// Extended attributes (ACLs among them) of the file replaced go to the new
// one where the process may set them.
void keepExtendedAttributes(const fs::path& oldFile, int fd)
{
    const FileDescriptor old(::open(oldFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (old.get() < 0)
        return;
    const ssize_t listSize = ::flistxattr(old.get(), nullptr, 0);
    if (listSize <= 0)
        return;
    std::string names(static_cast<std::size_t>(listSize), '\0');
    const ssize_t got = ::flistxattr(old.get(), names.data(), names.size());
    for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        const ssize_t size = ::fgetxattr(old.get(), name, nullptr, 0);
        if (size < 0)
            continue;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t read = ::fgetxattr(old.get(), name, value.data(), value.size());
        if (read >= 0)
            (void)::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(read), 0);
    }
}

// The link's folder lets anyone make files but only their owners remove them
// (world-writable and sticky), and the link belongs neither to us nor to the
// folder's owner: following it could write where its maker chose for us.
bool isUntrustedLink(const fs::path& link, const struct stat& linkStatus)
{
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        return true;
    const bool stickyShared = (folderStatus.st_mode & S_ISVTX) != 0 && (folderStatus.st_mode & S_IWOTH) != 0;
    return stickyShared && linkStatus.st_uid != ::geteuid() && linkStatus.st_uid != folderStatus.st_uid;
}

// Whether reaching `path` follows an untrusted link (see isUntrustedLink): the
// final name or any folder on the way, and the links their targets name in
// turn; a chain too long to be a real one counts as untrusted.
bool followsUntrustedLink(const fs::path& path, int depth = 0)
{
    constexpr int kMostLinks = 40;
    if (depth > kMostLinks)
        return true;
    fs::path reached;
    for (const fs::path& part : path) {
        if (part.empty())
            continue;
        reached /= part;
        struct stat status {};
        if (::lstat(reached.c_str(), &status) != 0)
            return false; // nothing further exists to follow
        if (!S_ISLNK(status.st_mode))
            continue;
        if (isUntrustedLink(reached, status))
            return true;
        std::error_code error;
        fs::path linked = fs::read_symlink(reached, error);
        if (error)
            return true;
        if (linked.is_relative())
            linked = reached.parent_path() / linked;
        if (followsUntrustedLink(linked, depth + 1))
            return true;
        reached = fs::weakly_canonical(reached, error);
        if (error)
            return true;
    }
    return false;
}

// The owner and group of the file replaced, where the process may set them:
// both (root), else the group alone (a group we belong to), else the new file
// keeps ours. Returns false only in that last case.
bool keepOwner(int fd, const struct stat& old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Rewrites a file with several names in place so every name keeps the new
// bytes; the old bytes are put back when that fails.
bool writeInPlace(const fs::path& target, std::string_view bytes, const std::optional<std::size_t>& failAfter)
{
    const std::optional<std::string> old = readWholeFile(target.string());
    const FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!old || file.get() < 0)
        return false;
    const std::size_t half = bytes.size() / 2;
    const auto limitFrom = [&](std::size_t start) -> std::optional<std::size_t> {
        if (!failAfter)
            return std::nullopt;
        return *failAfter > start ? *failAfter - start : 0;
    };
    bool written = writeAll(file.get(), bytes.substr(0, half), limitFrom(0));
    pauseForTest("in-place-half");
    written = written && writeAll(file.get(), bytes.substr(half), limitFrom(half)) &&
              ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) == 0;
    pauseForTest("in-place-written");
    if (written && ::fsync(file.get()) == 0)
        return true;
    // Best effort: the failure is reported either way.
    if (::lseek(file.get(), 0, SEEK_SET) == 0 && writeAll(file.get(), *old, std::nullopt) &&
        ::ftruncate(file.get(), static_cast<off_t>(old->size())) == 0)
        ::fsync(file.get());
    return false;
}

// A device or other special file is written in place, never replaced.
bool writeSpecial(const fs::path& target, std::string_view bytes, const std::optional<std::size_t>& failAfter)
{
    // The open does not wait for a FIFO's reader; the writes then wait as usual.
    const FileDescriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0 || ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return false;
    return writeAll(file.get(), bytes, failAfter) && (::fsync(file.get()) == 0 || errno == EINVAL || errno == EROFS);
}

// The complete new bytes are safe in the temporary file before the page is
// touched; it is kept under the rewrite naming until the page holds them all,
// so a kill meanwhile leaves them for the next run to name. No signal but
// SIGKILL stops the rewrite half way.
bool rewriteInPlace(const fs::path& target, const fs::path& temporary, std::string_view bytes,
                    const std::optional<std::size_t>& failAfter)
{
    const signalCleanup::HoldOffSignals holdOff;
    const fs::path folder = temporary.parent_path();
    const std::string name = temporary.filename().string();
    const std::string prefix = temporaryPrefix(folder, target.filename().string());
    const fs::path kept =
        folder / (temporaryPrefix(folder, target.filename().string(), kRewriteMark) + name.substr(prefix.size()));
    if (::rename(temporary.c_str(), kept.c_str()) != 0 || !syncFolder(folder)) {
        ::unlink(kept.c_str());
        return false;
    }
    pauseForTest("in-place-start");
    const bool written = writeInPlace(target, bytes, failAfter);
    // After a failure the old bytes were put back; the new ones are not wanted.
    ::unlink(kept.c_str());
    syncFolder(folder);
    return written;
}

} // namespace

std::optional<std::string> interruptedRewriteOf(const std::string& path)
{
    std::error_code error;
    fs::path target = fs::weakly_canonical(fs::path(path), error);
    if (error || !target.has_filename())
        return std::nullopt;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(folder, target.filename().string(), kRewriteMark);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const long pid = ownerOf(name.substr(prefix.size()));
        if (pid >= 0 && (pid == static_cast<long>(::getpid()) || !isRunning(pid)))
            return (folder / name).string();
    }
    return std::nullopt;
}

bool FileWriter::write(const std::string& path, std::string_view bytes) const
{
    if (path.empty())
        return false;
    fs::path target(path);
    if (followsUntrustedLink(target))
        return false;
    struct stat linkStatus {};
    if (::lstat(target.c_str(), &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode)) {
        std::error_code error;
        target = fs::canonical(target, error); // a dangling link cannot be written
        if (error)
            return false;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && S_ISDIR(old.st_mode))
        return false;
    if (exists && !S_ISREG(old.st_mode))
        return writeSpecial(target, bytes, failAfterBytes);
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return false; // a file we may not write stays as it is

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(folder, target.filename().string());
    TemporaryFile temporary(folder, prefix);
    if (!temporary.isOpen())
        return false;
    if (exists) {
        keepOwner(temporary.fd(), old); // not being able to is no reason to refuse the save
        keepExtendedAttributes(target, temporary.fd());
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : newFileMode();
    if (!writeAll(temporary.fd(), bytes, failAfterBytes))
        return false;
    if (whenWritten)
        whenWritten(temporary.path().string());
    pauseForTest("temporary-written");
    if (::fchmod(temporary.fd(), mode) != 0 || ::fsync(temporary.fd()) != 0 || !temporary.closeFile())
        return false;

    if (exists && old.st_nlink > 1) {
        if (!rewriteInPlace(target, temporary.path(), bytes, failAfterBytes))
            return false;
    } else {
        if (::rename(temporary.path().c_str(), target.c_str()) != 0)
            return false;
        temporary.keep();
        syncFolder(folder);
    }
    removeStaleTemporaries(folder, prefix);
    return true;
}

} // namespace keyloom::base
