#pragma once

#include "base/LoadedBytes.h"
#include "base/Progress.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::base {

// True when the path names an existing file or folder.
[[nodiscard]] bool fileExists(const std::string& path);

// True when the path names a regular file (after following links).
[[nodiscard]] bool isRegularFile(const std::string& path);

// The whole file as bytes, read once into a buffer of the file's size; nullopt
// when it cannot be read (missing, no access) or is not a regular file (a
// folder, a device, a FIFO, a socket), without waiting on any of them. Throws
// std::bad_alloc when the file does not fit in memory.
[[nodiscard]] std::optional<std::string> readWholeFile(const std::string& path);
// The same, read in pieces into that buffer with a progress report (and a
// chance to cancel) after each.
[[nodiscard]] std::optional<std::string> readWholeFile(const std::string& path, Progress& progress);

// How a page's file is read.
enum class PageReading {
    Read,          // into memory: the page stays as it was whatever happens to its file
    MapLargeFiles, // a file of a megabyte or more is mapped (see LoadedBytes)
};

// The whole file as a page, as readWholeFile reads it or mapped; the same
// bytes either way. A file the system cannot map is read.
[[nodiscard]] std::optional<LoadedBytes> readPageFile(const std::string& path, PageReading how);
[[nodiscard]] std::optional<LoadedBytes> readPageFile(const std::string& path, PageReading how, Progress& progress);

// Writes whole files so that a failure never damages the file that was there:
// the bytes go to a temporary file beside the target (created exclusively,
// readable by us alone until it is complete), which is flushed to disk and
// then replaces the target; the folder is flushed after. The new file keeps
// the replaced one's mode, owner, group and extended attributes where the
// process may set them; a file with several hard links is rewritten in place
// once the new bytes are safe in the temporary file, so every link keeps them:
// SIGINT, SIGTERM and SIGHUP wait until that rewrite is done, and while it
// runs the temporary file is kept under a name interruptedRewriteOf finds, so
// that a program killed meanwhile leaves the whole new page beside the page.
// A symbolic link keeps pointing at its target, which is replaced, unless it
// is someone else's link in a shared sticky folder (refused). A target that
// exists but is not a regular file (a device) is written in place, never
// replaced. Temporary files of this naming that a crash left beside the target
// are removed after a successful write.
// The file holding the whole new page of an in-place rewrite of `path` that
// was stopped before it ended (the page may then be partly rewritten); nullopt
// when there is none.
[[nodiscard]] std::optional<std::string> interruptedRewriteOf(const std::string& path);

class FileWriter {
public:
    // Returns false when anything failed; the old file is then untouched and no
    // temporary file is left behind.
    [[nodiscard]] bool write(const std::string& path, std::string_view bytes) const;

    // Test seam: when set, a write stops with a failure after this many bytes.
    std::optional<std::size_t> failAfterBytes;
    // Test seam: called with the temporary file's path once the bytes are in it,
    // before it gets its final mode and replaces the target.
    std::function<void(const std::string&)> whenWritten;
};

} // namespace keyloom::base
