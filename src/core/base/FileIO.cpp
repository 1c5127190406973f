#include "base/FileIO.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace keyloom::base {

bool fileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(fs::path(path), error) && !error;
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
}

std::optional<std::string> readWholeFile(const std::string& path, Progress& progress)
{
    constexpr std::size_t kPiece = 4 << 20;
    std::error_code error;
    if (path.empty() || fs::is_directory(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, error);
    const auto total = error ? std::int64_t{0} : static_cast<std::int64_t>(size);
    std::string bytes;
    if (total > 0)
        bytes.reserve(static_cast<std::size_t>(total));
    std::string piece(kPiece, '\0');
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        progress.step(std::min(static_cast<std::int64_t>(bytes.size()), total), total);
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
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
