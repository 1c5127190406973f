#include "base/FileIO.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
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

// The file's bytes, read straight into one buffer of the size fstat gives;
// nullopt when it is not a regular file or cannot be read. The open never
// waits (a FIFO without a writer) and nothing but a regular file is read, so a
// device that never ends cannot fill the memory. Throws std::bad_alloc when the
// page does not fit in memory.
std::optional<std::string> readRegularFile(const std::string& path, Progress* progress)
{
    constexpr std::size_t kPiece = 4 << 20;
    if (path.empty())
        return std::nullopt;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const auto total = static_cast<std::int64_t>(status.st_size);
    std::string bytes(static_cast<std::size_t>(total), '\0');
    const std::size_t piece = progress != nullptr ? kPiece : bytes.size();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t got = readInto(file.get(), bytes, done, piece);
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

namespace {

bool writeStream(std::ofstream& out, std::string_view bytes, const std::optional<std::size_t>& failAfter)
{
    std::size_t count = bytes.size();
    if (failAfter && *failAfter < count)
        count = *failAfter;
    out.write(bytes.data(), static_cast<std::streamsize>(count));
    out.flush();
    if (failAfter && *failAfter < bytes.size())
        return false;
    return out.good();
}

fs::path temporaryBeside(const fs::path& target)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (;;) {
        fs::path candidate =
            folder / ("." + target.filename().string() + ".keyloom-" + std::to_string(random() % 1000000000));
        std::error_code error;
        if (!fs::exists(candidate, error))
            return candidate;
    }
}

} // namespace

bool FileWriter::write(const std::string& path, std::string_view bytes) const
{
    if (path.empty())
        return false;
    // Status queries report a missing file as an error code too; only the
    // type they return matters here.
    std::error_code error;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        target = fs::canonical(target, error); // a dangling link cannot be written
        if (error)
            return false;
    }
    const fs::file_status status = fs::status(target, error);
    const bool exists = fs::exists(status);
    if (exists && fs::is_directory(status))
        return false;
    if (exists && !fs::is_regular_file(status)) {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        return out && writeStream(out, bytes, failAfterBytes);
    }

    if (exists && !std::ofstream(target, std::ios::binary | std::ios::app))
        return false; // a file we may not write stays as it is

    const fs::path temporary = temporaryBeside(target);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
        const bool written = writeStream(out, bytes, failAfterBytes);
        out.close();
        if (!written || out.fail()) {
            fs::remove(temporary, error);
            return false;
        }
    }
    if (exists)
        fs::permissions(temporary, fs::status(target, error).permissions(), fs::perm_options::replace, error);
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace keyloom::base
