#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keyloom::site {

// Which files below a folder are pages. A pattern is matched against the file's
// name, or against its path below the folder when the pattern holds a "/".
// With no include pattern, names ending in ".htm" or ".html" in any case are
// pages. An exclude pattern also keeps the walk out of a folder it matches.
struct WalkOptions {
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
};

struct PageEntry {
    std::string path;     // as the page is opened and reported
    std::string shardKey; // the path below the folder given; a file given alone: its path as given
};

struct WalkProblem {
    std::string path;
    std::string message;
    bool failure = true; // false for a loop skipped: nothing was lost
};

// Gathers the pages named by paths (files and folders) in order: the paths in
// the order given, the pages below a folder in the byte order of their paths.
// A file given by path is taken whatever its name. Each file is taken once,
// however many paths lead to it. Folders are walked through symbolic links;
// a link back to a folder the walk is already inside is a loop and is skipped.
class PageWalk {
public:
    explicit PageWalk(WalkOptions options = {});

    void addPath(const std::string& path);
    // A page that is no file (standard input, "-"), taken under its name.
    void addNamedPage(const std::string& name);
    // One path a line; blank lines are skipped and a CR before the LF is dropped.
    void addListText(std::string_view listText);

    const std::vector<PageEntry>& pages() const { return m_pages; }
    // Paths that are missing, folders that cannot be read or hold no page,
    // loops: the walk went on.
    const std::vector<WalkProblem>& problems() const { return m_problems; }

    bool isPageName(const std::string& relativePath) const;
    bool isExcluded(const std::string& relativePath) const;

private:
    using FileId = std::pair<std::uint64_t, std::uint64_t>; // device, inode

    void addFolder(const std::string& folder);
    void walkFolder(const std::string& folder, const std::string& relative, std::vector<FileId>& chain,
                    std::vector<PageEntry>& found);
    bool takeOnce(const FileId& id);

    WalkOptions m_options;
    std::vector<PageEntry> m_pages;
    std::vector<WalkProblem> m_problems;
    std::set<FileId> m_taken;
};

// Splits the list text of --files-from into paths (see PageWalk::addListText).
std::vector<std::string> listedPaths(std::string_view listText);

// A stable share of the pages: shard `index` (1..count) of `count` holds the
// pages whose key hashes to it. The hash is the same on every machine.
struct Shard {
    std::uint32_t index = 1;
    std::uint32_t count = 1;
    bool holds(std::string_view shardKey) const;
};

// Reads "K/N" (1 <= K <= N); false when the text is not such a pair.
bool parseShard(std::string_view text, Shard& shard);

} // namespace keyloom::site
