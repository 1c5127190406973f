#pragma once

// The site as one graph: every page's links, and the checks that need all of
// them (broken links and anchors, missing assets, orphans, depth, canonical
// and language-alternate targets, refresh chains).

#include "audit/AuditRules.h"
#include "audit/Finding.h"
#include "graph/AddressFiles.h"
#include "graph/AddressMap.h"
#include "graph/PageLinks.h"
#include "graph/RobotsRules.h"
#include "graph/SitemapReader.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace keyloom::base {
class WorkPool;
}

namespace keyloom::graph {

// What a link leads to.
enum class LinkStatus { External, Ok, Missing, FragmentMissing, Redirect };
std::string_view linkStatusName(LinkStatus status);

struct GraphSettings {
    std::vector<std::string> starts; // files that are roots besides the root's index page
    std::size_t maxDepth = 4;
    unsigned jobs = 1;              // threads that check the pages' links side by side
    base::WorkPool* pool = nullptr; // the run's threads, when it has them: then `jobs` starts none
};

struct PageGraphCounts {
    std::int64_t inlinks = 0;  // links from other pages
    std::int64_t outlinks = 0; // the page's links to pages, its own and others
    std::int64_t brokenLinks = 0;
    std::optional<std::int64_t> depth; // clicks from a root; none when no root leads there
};

// A finding about the site's own files (its sitemap), with the files it names.
struct SiteFileFinding {
    std::string code;
    audit::Severity severity = audit::Severity::Warning;
    std::string message;
    std::vector<std::string> files;
};

// The site's own files the checks for crawlers read (robots.txt, the sitemaps)
// and the files their addresses name, as one machine found them: a shard
// carries them so that merge needs no look at the site's folder.
struct CrawlerFiles {
    std::map<std::string, std::string> texts;                // by path below the root; the files there
    std::map<std::string, std::optional<std::string>> named; // an address -> the file it names
};

struct GraphFindings {
    std::map<std::string, std::vector<audit::Finding>> pages; // each page's, in page order, by its file
    std::vector<SiteFileFinding> site;
};

class SiteGraph {
public:
    explicit SiteGraph(AddressMap addresses) : m_addresses(std::move(addresses)) {}

    const AddressMap& addresses() const { return m_addresses; }

    // The visitor the audit calls with each page's parse; safe on any thread.
    audit::TreeVisitor collector();
    // A page whose links were read elsewhere (a shard's JSONL).
    void addPage(PageLinks page);

    // Each page's findings about its links and about itself, and those about the
    // sitemap; robots.txt and sitemap.xml are read from the root (or where robots.txt says).
    GraphFindings check(const audit::AuditRules& rules, const GraphSettings& settings);
    // Whether search engines may index the page: not noindex, not blocked by
    // robots.txt, not refreshing elsewhere, naming no other page as canonical.
    bool indexable(const PageLinks& page) const;
    // Reads robots.txt from the root, when there is one.
    void readRobots();
    // Reads robots.txt and every sitemap the checks would read; gives what was read.
    CrawlerFiles readCrawlerFiles();
    // The checks read these instead of the folder: a file not among them is not there.
    void takeCrawlerFiles(CrawlerFiles files);
    // After check: the counts of a page, by its file.
    PageGraphCounts countsOf(const std::string& file) const;
    // What a page's link leads to.
    LinkStatus statusOf(const PageLink& link) const;

    // The file an internal address names, looked up on disk once for each address.
    const std::optional<std::string>& fileNamedBy(const std::string& resolved) const { return fileOf(resolved); }
    // What a shard found an address to name, taken instead of a look at the disk.
    void knowFile(const std::string& resolved, std::optional<std::string> file);

    // The page of a file of the run, when its links are in.
    // Safe while other threads add pages: a page's links stay where they are.
    const PageLinks* pageFor(const std::string& file) const;

    // The pages, in the order of their files.
    std::vector<const PageLinks*> pages() const;

private:
    struct Sitemap {
        std::string file; // below the root
        std::string path; // as opened
        SitemapReading reading;
    };
    void checkCrawlerFiles(const audit::AuditRules& rules, GraphFindings& findings) const;
    // Every sitemap of the site in the order the checks take them.
    std::vector<Sitemap> readSitemaps() const;
    // A crawler file's bytes (carried, or read from the root); none when it is not there.
    std::optional<std::string> crawlerFile(const std::string& relative) const;
    // The file a sitemap's or robots.txt's address names, noted with the files read.
    std::optional<std::string> crawlerAddress(const std::string& address) const;
    bool blocked(std::string_view address) const;
    // The file an address names, looked up on disk once for each address.
    const std::optional<std::string>& fileOf(const std::string& resolved) const;
    const PageLinks* pageAt(const std::string& relative) const;
    static bool fragmentMissing(const PageLink& link, const PageLinks& target);
    const PageLinks* targetPage(const PageLink& link) const;

    AddressMap m_addresses;
    mutable std::mutex m_mutex;
    std::map<std::string, PageLinks> m_pages; // by relative path
    // Each page's number (its place in path order) by its path, as the last check numbered them.
    // The keys are copies side by side in one block, which the look-ups of every link compare
    // against: the pages' own paths lie scattered among the memory of the threads that read them.
    class PageNumbers {
    public:
        static constexpr std::size_t kNone = ~std::size_t{0};
        void number(const std::vector<const std::string*>& paths); // each path's number is its place
        std::size_t of(std::string_view relative) const;

    private:
        std::string m_block;
        std::unordered_map<std::string_view, std::size_t> m_numbers;
    };
    PageNumbers m_numbers;
    std::vector<PageGraphCounts> m_counts; // by page number
    std::optional<RobotsRules> m_robots;
    bool m_crawlerFilesCarried = false;
    mutable bool m_sitemapsRead = false;
    mutable CrawlerFiles m_crawlerFiles; // carried, or as read so far
    mutable AddressFiles m_fileOf;
};

} // namespace keyloom::graph
