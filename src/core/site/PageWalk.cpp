/*
 * Turns paths given as files, folders or list text into an ordered list of pages, and works out
 * which share of the pages a shard holds. addPath hands a folder to addFolder, which lets
 * walkFolder collect the pages below it, and takes a file directly. Both routes record device and
 * inode in m_taken, so the first path to reach a file settles its reported path and its shard key.
 * Trouble met on the way goes into m_problems and the walk carries on. The shard functions use
 * none of this state and work on the key alone.
 */
#include "site/PageWalk.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>

namespace keyloom::site {

namespace {

bool statPath(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool matches(const std::string& pattern, const std::string& relativePath, int flags)
{
    const bool wholePath = pattern.find('/') != std::string::npos;
    const std::size_t slash = relativePath.rfind('/');
    const std::string name = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
    return ::fnmatch(pattern.c_str(), wholePath ? relativePath.c_str() : name.c_str(),
                     flags | (wholePath ? FNM_PATHNAME : 0)) == 0;
}

// Changing either constant would move pages to other shards, so machines that split one run must
// agree on them. The cast to unsigned char keeps bytes above 0x7f the same whether char is signed
// or not.
std::uint64_t stableHash(std::string_view text)
{
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a, 64 bits
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

PageWalk::PageWalk(WalkOptions options) : m_options(std::move(options)) {}

bool PageWalk::isPageName(const std::string& relativePath) const
{
    // Include patterns replace the default names rather than add to them, and they are
    // case-sensitive: with "*.php" alone, "index.html" is no page.
    if (m_options.includes.empty())
        return matches("*.htm", relativePath, FNM_CASEFOLD) || matches("*.html", relativePath, FNM_CASEFOLD);
    return std::any_of(m_options.includes.begin(), m_options.includes.end(),
                       [&](const std::string& pattern) { return matches(pattern, relativePath, 0); });
}

bool PageWalk::isExcluded(const std::string& relativePath) const
{
    return std::any_of(m_options.excludes.begin(), m_options.excludes.end(),
                       [&](const std::string& pattern) { return matches(pattern, relativePath, 0); });
}

bool PageWalk::takeOnce(const FileId& id) { return m_taken.insert(id).second; }

void PageWalk::addPath(const std::string& path)
{
    struct stat info {};
    if (path.empty() || !statPath(path, info)) {
        m_problems.push_back({path, std::strerror(errno)});
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        addFolder(path);
        return;
    }
    // A file given by name is a page whatever its name; one that is not a
    // regular file is refused when it is read.
    if (takeOnce({info.st_dev, info.st_ino}))
        m_pages.push_back({path, path});
}

void PageWalk::addNamedPage(const std::string& name) { m_pages.push_back({name, name}); }

void PageWalk::addFolder(const std::string& folder)
{
    struct stat info {};
    statPath(folder, info);
    std::vector<FileId> chain{{info.st_dev, info.st_ino}};
    std::vector<PageEntry> found;
    walkFolder(folder, "", chain, found);
    if (found.empty())
        m_problems.push_back({folder, m_options.includes.empty() ? "no pages below it (names ending in .htm or .html)"
                                                                 : "no files below it match --include"});
    // The walk's own order is not yet the byte order of whole paths. It visits folder "a" before
    // file "a.html", yet "a.html" sorts before "a/x.html" because "." is below "/".
    std::sort(found.begin(), found.end(), [](const PageEntry& a, const PageEntry& b) { return a.path < b.path; });
    m_pages.insert(m_pages.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

void PageWalk::walkFolder(const std::string& folder, const std::string& relative, std::vector<FileId>& chain,
                          std::vector<PageEntry>& found)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        m_problems.push_back({folder, std::strerror(errno)});
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    // readdir promises no order. Sorting makes it repeatable which path wins when two links below
    // the folder lead to the same file.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string path = joinPath(folder, name);
        const std::string below = relative.empty() ? name : relative + "/" + name;
        if (isExcluded(below))
            continue;
        // Looked at through the open folder rather than by its whole path again.
        struct stat info {};
        if (::fstatat(::dirfd(dir.get()), name.c_str(), &info, 0) != 0) {
            // A dangling link or an entry that went away: a page name is worth a word.
            if (isPageName(below))
                m_problems.push_back({path, std::strerror(errno)});
            continue;
        }
        // stat follows links, so this is the identity of the target, whatever name led here.
        const FileId id{info.st_dev, info.st_ino};
        if (S_ISDIR(info.st_mode)) {
            // The chain holds just the folders from the start down to this one. A link to a folder
            // outside the chain is no loop: it is walked again, and takeOnce drops the files
            // already taken.
            if (std::find(chain.begin(), chain.end(), id) != chain.end()) {
                m_problems.push_back({path, "symbolic link loop: the folder is already being walked", false});
                continue;
            }
            chain.push_back(id);
            walkFolder(path, below, chain, found);
            chain.pop_back();
        } else if (S_ISREG(info.st_mode) && isPageName(below) && takeOnce(id)) {
            // takeOnce is asked last, after the name test. A file that fails the test must stay
            // unmarked, or a later addPath naming it directly would lose it.
            found.push_back({path, below});
        }
    }
}

void PageWalk::addListText(std::string_view listText)
{
    for (const std::string& path : listedPaths(listText))
        addPath(path);
}

std::vector<std::string> listedPaths(std::string_view listText)
{
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < listText.size()) {
        std::size_t end = listText.find('\n', start);
        if (end == std::string_view::npos)
            end = listText.size();
        // "a\r\n\nb" gives "a" and "b"; the last line needs no LF. Spaces are kept as part of the
        // path.
        std::string_view line = listText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            paths.emplace_back(line);
        start = end + 1;
    }
    return paths;
}

// Index counts from 1 and the remainder from 0, so shard 1 of 4 holds remainder 0. The count must
// not be 0, which parseShard ensures for the shards it reads; the default 1 of 1 holds all keys.
bool Shard::holds(std::string_view shardKey) const { return stableHash(shardKey) % count == index - 1; }

bool parseShard(std::string_view text, Shard& shard)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return false;
    // The whole part has to be digits that fit 32 bits. In "1/2/3" the second part is "2/3", where
    // reading stops at the "/" before the end, so the text is refused.
    const auto number = [](std::string_view part, std::uint32_t& into) {
        const auto [end, problem] = std::from_chars(part.data(), part.data() + part.size(), into);
        return !part.empty() && problem == std::errc() && end == part.data() + part.size();
    };
    Shard parsed;
    if (!number(text.substr(0, slash), parsed.index) || !number(text.substr(slash + 1), parsed.count))
        return false;
    if (parsed.count == 0 || parsed.index == 0 || parsed.index > parsed.count)
        return false;
    // Assigned after the last test, so a refused text leaves the caller's shard as it was.
    shard = parsed;
    return true;
}

} // namespace keyloom::site
