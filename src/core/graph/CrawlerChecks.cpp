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
    const std::size_t slash = address.find('/', scheme + 3);
    return slash == std::string_view::npos ? std::string_view("/") : address.substr(slash);
}

std::string inRoot(const std::string& root, const std::string& relative)
{
    return (std::filesystem::path(root) / relative).string();
}

class Findings {
public:
    Findings(const audit::AuditRules& rules, GraphFindings& into) : m_rules(rules), m_into(into) {}

    void site(std::string code, std::string message, std::vector<std::string> files)
    {
        if (const auto severity = m_rules.severityOf(code))
            m_into.site.push_back({std::move(code), *severity, std::move(message), std::move(files)});
    }
    void page(const std::string& file, std::string code, const PageLink* at, std::string message, std::string hint)
    {
        const auto severity = m_rules.severityOf(code);
        if (!severity)
            return;
        audit::Finding finding{std::move(code), *severity, std::move(message), 0, 1, 1, std::move(hint)};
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
    if (const auto text = base::readWholeFile(inRoot(m_addresses.root(), "robots.txt")))
        m_robots.emplace(*text);
}

bool SiteGraph::blocked(std::string_view address) const { return m_robots && !m_robots->allows(pathOf(address)); }

bool SiteGraph::indexable(const PageLinks& page) const
{
    if (page.noindex || blocked(page.address) || page.first(LinkKind::Refresh))
        return false;
    const PageLink* canonical = page.first(LinkKind::Canonical);
    return !canonical || fileOf(canonical->resolved) == m_addresses.relativePath(page.file);
}

void SiteGraph::checkCrawlerFiles(const audit::AuditRules& rules, GraphFindings& all) const
{
    Findings findings(rules, all);
    if (m_robots) {
        for (const auto& [relative, page] : m_pages) {
            for (const PageLink& link : page.links) {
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

    // The sitemaps: sitemap.xml in the root, and each internal one robots.txt names.
    std::vector<std::string> sitemapFiles;
    if (m_robots)
        for (const std::string& address : m_robots->sitemaps())
            if (const auto file = fileOf(address))
                sitemapFiles.push_back(*file);
    if (std::find(sitemapFiles.begin(), sitemapFiles.end(), "sitemap.xml") == sitemapFiles.end() &&
        std::filesystem::is_regular_file(inRoot(m_addresses.root(), "sitemap.xml")))
        sitemapFiles.insert(sitemapFiles.begin(), "sitemap.xml");
    if (sitemapFiles.empty())
        return;

    std::set<std::string> listed; // relative paths of the pages listed
    std::set<std::string> read;
    for (std::size_t i = 0; i < sitemapFiles.size() && i < 1000; ++i) {
        const std::string path = inRoot(m_addresses.root(), sitemapFiles[i]);
        if (!read.insert(sitemapFiles[i]).second)
            continue;
        const auto text = base::readWholeFile(path);
        const SitemapReading sitemap = text ? readSitemap(*text) : SitemapReading{false, {}, "it cannot be read"};
        if (sitemap.problem) {
            findings.site("sitemap-invalid", "The sitemap " + sitemapFiles[i] + " is not valid: " + *sitemap.problem,
                          {path});
            continue;
        }
        for (const SitemapEntry& entry : sitemap.entries) {
            const std::string where =
                sitemapFiles[i] + " line " + std::to_string(entry.line) + " lists " + entry.address;
            const auto file = fileOf(entry.address);
            if (sitemap.index) {
                if (file)
                    sitemapFiles.push_back(*file);
                else
                    findings.site("sitemap-url-missing", where + ", which names no sitemap of the site", {path});
                continue;
            }
            if (!file) {
                findings.site("sitemap-url-missing", where + ", which names no page of the site", {path});
                continue;
            }
            listed.insert(*file);
            const PageLinks* page = pageAt(*file);
            if (!page)
                continue;
            if (page->noindex)
                findings.site("sitemap-noindex-listed", where + ", which asks not to be indexed", {path, page->file});
            if (blocked(page->address))
                findings.site("sitemap-disallowed-listed", where + ", which robots.txt blocks", {path, page->file});
            const PageLink* canonical = page->first(LinkKind::Canonical);
            if (canonical && fileOf(canonical->resolved) != file)
                findings.site("sitemap-canonicalised-listed",
                              where + ", which names " + canonical->address + " as canonical", {path, page->file});
        }
    }
    for (const auto& [relative, page] : m_pages)
        if (!listed.count(relative) && indexable(page))
            findings.page(page.file, "sitemap-page-not-listed", nullptr, "The sitemap does not list this page",
                          "Add the page's address to the sitemap.");
}

} // namespace keyloom::graph
