/*
 * Checks a site's pages against its robots.txt and sitemaps, and collects the findings by page or
 * for the site as a whole. The robots.txt is read first, since it names sitemaps and decides which
 * addresses are blocked; the sitemaps are then followed through their indexes, and their entries
 * compared with the known pages. Each text read and each address looked up on the way is kept in
 * m_crawlerFiles, even by const methods. Another run can take that record over, and from then on
 * the crawler files' texts come from it and not from the disk.
 */
#include "graph/SiteGraph.h"

#include "base/FileIO.h"
#include "graph/SitemapReader.h"

#include <filesystem>
#include <set>

namespace keyloom::graph {

namespace {

// The path and query of an absolute address, as robots.txt rules match them.
std::string_view pathOf(std::string_view address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos)
        return "/";
    // The search starts 3 characters on, past the "://", whose own slashes would be found
    // otherwise. An address with a host and no path counts as "/". The result points into the
    // address given, which must outlive it.
    const std::size_t slash = address.find('/', scheme + 3);
    return slash == std::string_view::npos ? std::string_view("/") : address.substr(slash);
}

std::string inRoot(const std::string& root, const std::string& relative)
{
    return (std::filesystem::path(root) / relative).string();
}

// A file a shard says an address names is read only below the root.
bool staysInRoot(const std::string& relative)
{
    // An absolute path is refused because joining it to the root would replace the root. A ".." is
    // refused wherever it stands, even in "a/../b.xml", which would end up inside again.
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute())
        return false;
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

class Findings {
public:
    Findings(const audit::AuditRules& rules, GraphFindings& into) : m_rules(rules), m_into(into) {}

    void site(std::string code, std::string message, std::vector<std::string> files)
    {
        // The rules decide whether a finding is kept: a code they give no severity is dropped. The
        // severity is asked for before the code is moved away.
        if (const auto severity = m_rules.severityOf(code))
            m_into.site.push_back({std::move(code), *severity, std::move(message), std::move(files)});
    }
    void page(const std::string& file, std::string code, const PageLink* at, std::string message, std::string hint)
    {
        const auto severity = m_rules.severityOf(code);
        if (!severity)
            return;
        audit::Finding finding{std::move(code), *severity, std::move(message), 0, 1, 1, std::move(hint)};
        // A finding about the page as a whole has no link to point at and keeps the position 0, 1,
        // 1 set above.
        if (at) {
            finding.offset = at->offset;
            finding.line = at->line;
            finding.column = at->column;
        }
        m_into.pages[file].push_back(std::move(finding));
    }

private:
    const audit::AuditRules& m_rules;
    GraphFindings& m_into;
};

} // namespace

void SiteGraph::readRobots()
{
    if (const auto text = crawlerFile("robots.txt"))
        m_robots.emplace(*text);
}

std::optional<std::string> SiteGraph::crawlerFile(const std::string& relative) const
{
    // A text is looked for in the record first, so a file is read from the disk once, and a record
    // taken from another run answers in place of the disk.
    const auto known = m_crawlerFiles.texts.find(relative);
    if (known != m_crawlerFiles.texts.end())
        return known->second;
    // With a record taken over, a file it lacks counts as missing, even if the disk has one by
    // now; mixing the two could give findings that fit neither state.
    if (m_crawlerFilesCarried || !staysInRoot(relative))
        return std::nullopt;
    const std::string path = inRoot(m_addresses.root(), relative);
    if (!std::filesystem::is_regular_file(path))
        return std::nullopt;
    std::optional<std::string> text = base::readWholeFile(path);
    // Only a text that was read is kept. A file that is missing or unreadable leaves no entry, and
    // that absence is what a later run sees.
    if (text)
        m_crawlerFiles.texts.emplace(relative, *text);
    return text;
}

std::optional<std::string> SiteGraph::crawlerAddress(const std::string& address) const
{
    std::optional<std::string> file = fileOf(address);
    // An address that names no file is recorded as well, so that takeCrawlerFiles can hand on that
    // answer too.
    m_crawlerFiles.named.insert_or_assign(address, file);
    return file;
}

CrawlerFiles SiteGraph::readCrawlerFiles()
{
    // The robots.txt has to come before the sitemaps, because readSitemaps takes addresses from
    // it. The sitemaps it returns are not needed here, only the record it fills on the way.
    if (!m_robots)
        readRobots();
    if (!m_sitemapsRead) // the checks read them, and kept every file they read
        readSitemaps();
    return m_crawlerFiles;
}

void SiteGraph::takeCrawlerFiles(CrawlerFiles files)
{
    // The names are handed to knowFile before the record is moved from. The new record replaces
    // whatever was gathered so far.
    for (auto& [address, file] : files.named)
        knowFile(address, file);
    m_crawlerFiles = std::move(files);
    m_crawlerFilesCarried = true;
}

bool SiteGraph::blocked(std::string_view address) const { return m_robots && !m_robots->allows(pathOf(address)); }

bool SiteGraph::indexable(const PageLinks& page) const
{
    if (page.noindex || blocked(page.address) || page.first(LinkKind::Refresh))
        return false;
    const PageLink* canonical = page.first(LinkKind::Canonical);
    // A canonical link must name the page's own file. One that names no file of the site gives an
    // empty optional, which equals no path, so such a page is not indexable.
    return !canonical || fileOf(canonical->resolved) == m_addresses.relativePath(page.file);
}

// The sitemaps: sitemap.xml in the root, each internal one robots.txt names,
// and those their indexes list (at most 1000 files, each read once).
std::vector<SiteGraph::Sitemap> SiteGraph::readSitemaps() const
{
    // Serves as the queue as well: the loop below appends the sitemaps an index lists and reaches
    // them in turn.
    std::vector<std::string> files;
    if (m_robots)
        for (const std::string& address : m_robots->sitemaps())
            if (const auto file = crawlerAddress(address))
                files.push_back(*file);
    const bool rootSitemap = m_crawlerFilesCarried
                                 ? m_crawlerFiles.texts.count("sitemap.xml") > 0
                                 : std::filesystem::is_regular_file(inRoot(m_addresses.root(), "sitemap.xml"));
    // Put in front unless robots.txt names it already, so that it is not queued twice.
    if (std::find(files.begin(), files.end(), "sitemap.xml") == files.end() && rootSitemap)
        files.insert(files.begin(), "sitemap.xml");
    std::vector<Sitemap> sitemaps;
    std::set<std::string> read;
    // Goes by index, because appending to the vector may move its elements. The limit counts
    // places in the queue, repeated names included, and the set of names read ends a circle of
    // indexes that list each other.
    for (std::size_t i = 0; i < files.size() && i < 1000; ++i) {
        if (!read.insert(files[i]).second)
            continue;
        const auto text = crawlerFile(files[i]);
        // A sitemap whose text cannot be had is still returned, with a problem in its reading, so
        // that checkCrawlerFiles reports it as invalid and does not pass over it.
        Sitemap sitemap{files[i], inRoot(m_addresses.root(), files[i]),
                        text ? readSitemap(*text) : SitemapReading{false, {}, "it cannot be read"}};
        if (sitemap.reading.index && !sitemap.reading.problem)
            for (const SitemapEntry& entry : sitemap.reading.entries)
                if (const auto file = crawlerAddress(entry.address))
                    files.push_back(*file);
        sitemaps.push_back(std::move(sitemap));
    }
    m_sitemapsRead = true;
    return sitemaps;
}

void SiteGraph::checkCrawlerFiles(const audit::AuditRules& rules, GraphFindings& all) const
{
    Findings findings(rules, all);
    if (m_robots) {
        for (const auto& [relative, page] : m_pages) {
            for (const PageLink& link : page.links) {
                // Only links that lead a reader to a page count here. A page's link to itself is
                // left out below by comparing pointers, which works because targetPage is compared
                // with the entry of m_pages itself.
                const PageLinks* target =
                    (link.kind == LinkKind::Anchor || link.kind == LinkKind::Frame) ? targetPage(link) : nullptr;
                if (target && target != &page && blocked(target->address))
                    findings.page(page.file, "robots-disallowed-linked", &link,
                                  "robots.txt keeps crawlers from " + std::string(pathOf(target->address)),
                                  "Allow it in robots.txt, or stop linking to a page meant to stay unread.");
            }
            if (page.noindex && blocked(page.address))
                findings.page(page.file, "robots-noindex-blocked", nullptr,
                              "The page asks not to be indexed, but robots.txt keeps crawlers from reading that",
                              "Allow the page in robots.txt so that crawlers see its noindex.");
        }
    }

    const std::vector<Sitemap> sitemaps = readSitemaps();
    // A site with no sitemap at all ends here; otherwise the last loop would report each of its
    // indexable pages as not listed.
    if (sitemaps.empty())
        return;
    std::set<std::string> listed; // relative paths of the pages listed
    for (const Sitemap& sitemap : sitemaps) {
        if (sitemap.reading.problem) {
            findings.site("sitemap-invalid",
                          "The sitemap " + sitemap.file + " is not valid: " + *sitemap.reading.problem, {sitemap.path});
            continue;
        }
        for (const SitemapEntry& entry : sitemap.reading.entries) {
            const std::string where = sitemap.file + " line " + std::to_string(entry.line) + " lists " + entry.address;
            const auto file = crawlerAddress(entry.address);
            if (sitemap.reading.index) {
                if (!file)
                    findings.site("sitemap-url-missing", where + ", which names no sitemap of the site",
                                  {sitemap.path});
                // An index lists sitemaps, not pages, so its entries go no further and never count
                // as listed pages.
                continue;
            }
            if (!file) {
                findings.site("sitemap-url-missing", where + ", which names no page of the site", {sitemap.path});
                continue;
            }
            // Counted as listed before the page's own state is looked at, so a listed page with a
            // finding below is not reported as unlisted too.
            listed.insert(*file);
            const PageLinks* page = pageAt(*file);
            if (!page)
                continue;
            if (page->noindex)
                findings.site("sitemap-noindex-listed", where + ", which asks not to be indexed",
                              {sitemap.path, page->file});
            if (blocked(page->address))
                findings.site("sitemap-disallowed-listed", where + ", which robots.txt blocks",
                              {sitemap.path, page->file});
            const PageLink* canonical = page->first(LinkKind::Canonical);
            // Compares files and not addresses, so two spellings that name the same file agree. A
            // canonical outside the site names no file and therefore differs.
            if (canonical && fileOf(canonical->resolved) != file)
                findings.site("sitemap-canonicalised-listed",
                              where + ", which names " + canonical->address + " as canonical",
                              {sitemap.path, page->file});
        }
    }
    // Pages that crawlers are not meant to index are passed over, as they need no entry. The keys
    // of m_pages and the names in the set are both paths relative to the root.
    for (const auto& [relative, page] : m_pages)
        if (!listed.count(relative) && indexable(page))
            findings.page(page.file, "sitemap-page-not-listed", nullptr, "The sitemap does not list this page",
                          "Add the page's address to the sitemap.");
}

} // namespace keyloom::graph
