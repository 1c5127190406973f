/*
 * Explains a failed read or write by examining the path again with stat and access, and words the
 * first obstacle found. The answer describes the path as it is now, not at the moment of failure,
 * so each function ends in a general text for when no obstacle shows.
 */
#include "FileProblem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace keyloom::cli {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

} // namespace

std::string webAddressHint(const std::string& path)
{
    // Any "://" counts, whatever the scheme before it.
    if (path.find("://") == std::string::npos)
        return "";
    return " (pages are read from files: the web address was taken as a file name; save the page and give its file)";
}

std::string readProblem(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return systemReason(errno) + webAddressHint(path);
    if (S_ISDIR(status.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (::access(path.c_str(), R_OK) != 0)
        return systemReason(errno);
    return "could not be read";
}

std::string writeProblem(const std::string& path)
{
    struct stat status {};
    // A path that does not exist yet is no obstacle to writing, so a failed stat goes on to the
    // folder.
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return systemReason(EISDIR);
    // A bare name such as "page.html" has an empty parent, which stat would refuse; "." stands in
    // for it.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    if (::stat(folder.c_str(), &status) != 0)
        return systemReason(errno);
    if (!S_ISDIR(status.st_mode))
        return systemReason(ENOTDIR);
    if (::access(folder.c_str(), W_OK) != 0)
        return systemReason(errno);
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return systemReason(errno);
    return "could not be written";
}

} // namespace keyloom::cli
