/*
 * Keeps the links of a site's pages by relative path and checks them against one another.
 * collector feeds pages in from the threads that parse them, through addPage, which locks; check
 * reads the same table without the lock, so all pages have to be in before it starts. check
 * numbers the pages, examines each page's links on its own, possibly on several threads, then
 * joins the results on one thread into inlinks, depths and page findings. It leaves the numbers
 * and counts behind for countsOf. fileOf supplies the file an address names, both to the checks
 * and to the single-link questions such as statusOf.
 */
#include "graph/SiteGraph.h"

#include "base/Batches.h"
#include "base/WorkPool.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace keyloom::graph {

namespace {

class LinkFindings {
public:
    LinkFindings(const audit::AuditRules& rules, std::vector<audit::Finding>& into) : m_rules(rules), m_into(into) {}

    void add(std::string code, const PageLink* at, std::string message, std::string hint)
    {
        const std::optional<audit::Severity> severity = m_rules.severityOf(code);
        if (!severity)
            return;
        audit::Finding finding{std::move(code), *severity, std::move(message), 0, 1, 1, std::move(hint)};
        if (at) {
            finding.offset = at->offset;
            finding.line = at->line;
            finding.column = at->column;
        }
        m_into.push_back(std::move(finding));
    }

private:
    const audit::AuditRules& m_rules;
    std::vector<audit::Finding>& m_into;
};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void reportMissingTarget(LinkFindings& findings, const PageLink& link)
{
    switch (link.kind) {
    case LinkKind::Asset:
        findings.add("asset-missing", &link, "The file " + quoted(link.address) + " is not in the site",
                     "Add the file, or correct the address.");
        break;
    case LinkKind::Canonical:
        findings.add("canonical-target-missing", &link,
                     "The canonical address " + quoted(link.address) + " names no page of the site",
                     "Point the canonical LINK at a page that exists, usually the page itself.");
        break;
    case LinkKind::Alternate:
        findings.add("hreflang-target-missing", &link,
                     "The " + link.hreflang + " alternate " + quoted(link.address) + " names no page of the site",
                     "Point the alternate at the page in that language, or remove it.");
        break;
    // Anchor, Frame and Refresh all end here, as each sends a reader to the address.
    default:
        findings.add("link-broken", &link, "The link " + quoted(link.address) + " leads to no file of the site",
                     "Correct the address, or add the page it names.");
        break;
    }
}

bool isPageLink(LinkKind kind) { return kind == LinkKind::Anchor || kind == LinkKind::Frame; }

} // namespace

std::string_view linkStatusName(LinkStatus status)
{
    switch (status) {
    case LinkStatus::External:
        return "external";
    case LinkStatus::Ok:
        return "ok";
    case LinkStatus::Missing:
        return "missing";
    case LinkStatus::FragmentMissing:
        return "fragment-missing";
    case LinkStatus::Redirect:
        return "redirect";
    }
    return "ok";
}

// The visitor holds this graph by pointer, so the graph must outlive it. The links are collected
// before addPage takes the lock, so threads wait for one another only while storing.
audit::TreeVisitor SiteGraph::collector()
{
    return [this](const audit::PageTree& tree, const audit::AuditInput& input) {
        const std::string file(input.fileName);
        // The files the links name are looked up by the checks, on the run's threads: looked up here, while other
        // pages' threads add to the same table, each look-up would wait for memory the others write.
        addPage(collectPageLinks(tree, input, m_addresses.pageAddress(file)));
    };
}

void SiteGraph::addPage(PageLinks page)
{
    // A file for which relativePath gives nothing is left out of the graph. A page added again at
    // the same path replaces the earlier one.
    std::string relative = m_addresses.relativePath(page.file);
    if (relative.empty())
        return;
    const std::lock_guard lock(m_mutex);
    m_pages.insert_or_assign(std::move(relative), std::move(page));
}

std::vector<const PageLinks*> SiteGraph::pages() const
{
    std::vector<const PageLinks*> result;
    for (const auto& [relative, page] : m_pages)
        result.push_back(&page);
    return result;
}

const PageLinks* SiteGraph::pageAt(const std::string& relative) const
{
    const auto found = m_pages.find(relative);
    return found == m_pages.end() ? nullptr : &found->second;
}

const std::optional<std::string>& SiteGraph::fileOf(const std::string& resolved) const
{
    return m_fileOf.lookUp(resolved, m_addresses);
}

const PageLinks* SiteGraph::pageFor(const std::string& file) const
{
    const std::string relative = m_addresses.relativePath(file);
    const std::lock_guard lock(m_mutex);
    return pageAt(relative);
}

void SiteGraph::knowFile(const std::string& resolved, std::optional<std::string> file)
{
    m_fileOf.know(resolved, std::move(file));
}

// Null both when the address names no file and when its file is not one of the pages read, such as
// an image.
const PageLinks* SiteGraph::targetPage(const PageLink& link) const
{
    const std::optional<std::string>& file = fileOf(link.resolved);
    return file ? pageAt(*file) : nullptr;
}

// A link naming a fragment the target page has no element for ("top" is always there).
bool SiteGraph::fragmentMissing(const PageLink& link, const PageLinks& target)
{
    return link.hasFragment && !link.fragment.empty() && link.fragment != "top" && !target.hasAnchor(link.fragment);
}

// Agrees with check on a single link. Missing applies to every kind, but fragments and redirects
// matter only for Anchor and Frame, and a missing fragment is named before a redirect. A file that
// was not read as a page is Ok, as there is nothing more to look into.
LinkStatus SiteGraph::statusOf(const PageLink& link) const
{
    if (link.resolved.empty() || !m_addresses.isInternal(link.resolved))
        return LinkStatus::External;
    const std::optional<std::string>& file = fileOf(link.resolved);
    if (!file)
        return LinkStatus::Missing;
    const PageLinks* target = pageAt(*file);
    if (!target || !isPageLink(link.kind))
        return LinkStatus::Ok;
    if (fragmentMissing(link, *target))
        return LinkStatus::FragmentMissing;
    return target->first(LinkKind::Refresh) ? LinkStatus::Redirect : LinkStatus::Ok;
}

// Joins all paths in one block and uses views of it as keys: "a.html" and "b.html" become
// "a.htmlb.html", with number 0 at 0 and number 1 at 6. The map is cleared before the block
// because its old keys look into the old text.
void SiteGraph::PageNumbers::number(const std::vector<const std::string*>& paths)
{
    m_numbers.clear();
    m_block.clear();
    std::size_t bytes = 0;
    for (const std::string* path : paths)
        bytes += path->size();
    m_block.reserve(bytes); // the keys look into it: it is not written again until they are gone
    for (const std::string* path : paths)
        m_block += *path;
    m_numbers.reserve(paths.size());
    for (std::size_t number = 0, at = 0; number < paths.size(); at += paths[number]->size(), ++number)
        m_numbers.emplace(std::string_view(m_block).substr(at, paths[number]->size()), number);
}

std::size_t SiteGraph::PageNumbers::of(std::string_view relative) const
{
    const auto found = m_numbers.find(relative);
    return found == m_numbers.end() ? kNone : found->second;
}

// A file that is no page of the last check, or any file before the first check, gets blank counts.
PageGraphCounts SiteGraph::countsOf(const std::string& file) const
{
    const std::size_t number = m_numbers.of(m_addresses.relativePath(file));
    return number < m_counts.size() ? m_counts[number] : PageGraphCounts{};
}

GraphFindings SiteGraph::check(const audit::AuditRules& rules, const GraphSettings& settings)
{
    readRobots();
    GraphFindings all;
    std::map<std::string, std::vector<audit::Finding>>& result = all.pages;
    // The pages by number, in path order, taken in one walk of their table: its entries lie
    // scattered among the memory of the threads that read the pages. The checks below meet
    // every link, so they count and walk by number rather than by path.
    std::vector<const std::string*> paths;
    std::vector<const PageLinks*> numbered;
    paths.reserve(m_pages.size());
    numbered.reserve(m_pages.size());
    std::vector<std::size_t> linkCounts;
    linkCounts.reserve(m_pages.size());
    for (const auto& [relative, page] : m_pages) {
        paths.push_back(&relative);
        numbered.push_back(&page);
        linkCounts.push_back(page.links.size());
    }
    m_numbers.number(paths);
    constexpr std::size_t kNone = PageNumbers::kNone;
    const auto pageNumber = [&](const std::string& relative) { return m_numbers.of(relative); };
    // These lists have their full size before any thread starts and are not resized while the
    // threads run: each thread writes only the slots of its own pages, so no lock is needed.
    std::vector<PageGraphCounts> pageCounts(paths.size());
    std::vector<std::vector<std::size_t>> pageEdges(paths.size()); // the pages each page leads to, once each
    // Each page's own findings, counts and edges are made on their own (by `settings.jobs` threads);
    // the edges then count as the pages' inlinks. Only pages with findings get an entry in the result.
    std::vector<std::vector<audit::Finding>> pageFindings(paths.size());
    const auto checkPage = [&](std::size_t here) {
        const std::string& relative = *paths[here];
        const PageLinks& page = *numbered[here];
        LinkFindings findings(rules, pageFindings[here]);
        PageGraphCounts& counts = pageCounts[here];
        std::vector<std::size_t>& edges = pageEdges[here];
        for (const PageLink& link : page.links) {
            // Reported before the test for internal addresses, so a refresh that leaves the site
            // is named too.
            if (link.kind == LinkKind::Refresh)
                findings.add("redirect-meta-refresh", &link, "The page sends its readers on to " + quoted(link.address),
                             "Link to the new address instead, or have the server answer with a redirect.");
            if (link.resolved.empty() || !m_addresses.isInternal(link.resolved))
                continue;
            // Most links name a page read at the path they spell: found without the table of files.
            const std::optional<std::string_view> plain = m_addresses.plainPath(link.resolved);
            // A plain path that is no page read still goes to fileOf, which may find another file
            // for the address or none.
            std::size_t there = plain ? m_numbers.of(*plain) : kNone;
            if (there == kNone) {
                const std::optional<std::string>& file = fileOf(link.resolved);
                if (!file) {
                    reportMissingTarget(findings, link);
                    ++counts.brokenLinks;
                    continue;
                }
                there = pageNumber(*file);
                // The file exists but was not read as a page, so the link is sound and has no
                // target to examine.
                if (there == kNone)
                    continue;
            }
            const std::string& targetPath = *paths[there];
            const PageLinks* target = numbered[there];
            const bool self = there == here;
            switch (link.kind) {
            case LinkKind::Anchor:
            case LinkKind::Frame:
                // outlinks counts each link to a page, repeats and links to itself included, while
                // the edges become distinct and leave the page itself out. Three links to b and
                // one to itself make 4 outlinks but only 1 inlink for b.
                ++counts.outlinks;
                if (!self)
                    edges.push_back(there);
                if (fragmentMissing(link, *target)) {
                    ++counts.brokenLinks;
                    findings.add("link-fragment-missing", &link,
                                 "The page " + quoted(self ? page.file : target->file) + " has no element named " +
                                     quoted(link.fragment),
                                 "Give the target element id=" + quoted(link.fragment) + ", or correct the link.");
                } else if (!self && target->first(LinkKind::Refresh)) {
                    findings.add("link-to-redirect", &link,
                                 "The link " + quoted(link.address) + " leads to a page that sends readers on",
                                 "Link to the page it refreshes to.");
                }
                break;
            case LinkKind::Canonical:
                if (self)
                    break;
                if (target->noindex)
                    findings.add("canonical-target-noindex", &link,
                                 "The canonical page " + quoted(target->file) + " asks not to be indexed",
                                 "Name an indexable page as canonical, or remove noindex there.");
                // A target whose canonical is itself ends the matter. An address that names no
                // file compares unequal to any path, so that also counts as naming another
                // canonical.
                if (const PageLink* next = target->first(LinkKind::Canonical);
                    next && fileOf(next->resolved) != targetPath)
                    findings.add("canonical-chain", &link,
                                 "The canonical page " + quoted(target->file) + " names another canonical, " +
                                     quoted(next->address),
                                 "Name the final page as canonical.");
                break;
            case LinkKind::Alternate: {
                if (self)
                    break;
                // One alternate of the target that leads to this page is enough, whatever its
                // language; once found, the || skips the remaining look-ups.
                bool namesBack = false;
                for (const PageLink& back : target->links)
                    namesBack = namesBack || (back.kind == LinkKind::Alternate && fileOf(back.resolved) == relative);
                if (!namesBack)
                    findings.add("hreflang-not-reciprocal", &link,
                                 "The " + link.hreflang + " alternate " + quoted(target->file) +
                                     " does not name this page back",
                                 "List every language version in each of them, this one included.");
                break;
            }
            case LinkKind::Refresh: {
                if (!self)
                    edges.push_back(there);
                // Follows the first refresh of each page from the target on. With a to b to c, b's
                // refresh sets chain and c ends the walk, so a gets redirect-chain. With a to b to
                // a, the second insert of a fails: redirect-loop is reported and chain is cleared,
                // so the link gets only one of the two. visited also makes the walk end for any
                // loop, even one that leaves out the starting page.
                std::set<std::string> visited{relative};
                std::string at = targetPath;
                bool chain = false;
                for (const PageLinks* step = target; step;) {
                    if (!visited.insert(at).second) {
                        findings.add("redirect-loop", &link,
                                     "The refreshes from here come back to a page already passed",
                                     "End the chain at a page that shows content.");
                        chain = false;
                        break;
                    }
                    const PageLink* next = step->first(LinkKind::Refresh);
                    if (!next)
                        break;
                    chain = true;
                    const std::optional<std::string> nextFile = fileOf(next->resolved);
                    // The next refresh leads to no known file; chain is already set, so the target
                    // still counts as refreshing again.
                    if (!nextFile)
                        break;
                    at = *nextFile;
                    step = pageAt(at);
                }
                if (chain)
                    findings.add("redirect-chain", &link, "The page " + quoted(target->file) + " refreshes on again",
                                 "Refresh straight to the last page of the chain.");
                break;
            }
            case LinkKind::Asset:
                break;
            }
        }
        std::sort(edges.begin(), edges.end()); // in path order, once each
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    };
    // A few dozen pages a task, fewer where pages have many links: one page's links take a few microseconds, less
    // than handing out a task, and one page may hold thousands.
    const base::Batches tasks(numbered.size(), 32, 1024, [&](std::size_t page) { return linkCounts[page]; });
    const auto checkPages = [&](std::size_t task) {
        for (std::size_t here = tasks.begin(task); here < tasks.end(task); ++here)
            checkPage(here);
    };
    // A pool from the caller is used before one made here, and a single task is not worth starting
    // threads for. Every way runs the same checkPages, and the results lie by page number, so they
    // do not depend on which thread finished first.
    if (settings.pool)
        settings.pool->forEach(tasks.size(), checkPages);
    else if (settings.jobs > 1 && tasks.size() > 1)
        base::WorkPool(settings.jobs).forEach(tasks.size(), checkPages);
    else
        for (std::size_t task = 0; task < tasks.size(); ++task)
            checkPages(task);
    // Summed after the checks and on one thread, since pages checked on different threads may lead
    // to the same page and would write the same inlinks.
    for (const std::vector<std::size_t>& edges : pageEdges)
        for (const std::size_t to : edges)
            ++pageCounts[to].inlinks;

    // Depth from the roots, along links and refreshes.
    std::deque<std::size_t> pending;
    std::vector<bool> isRoot(paths.size(), false);
    const auto addRoot = [&](const std::string& relative) {
        const std::size_t root = relative.empty() ? kNone : pageNumber(relative);
        // A depth already set means the page is a root already, so a start named twice, or
        // index.html named again, is queued once. A start that is no page read is ignored.
        if (root != kNone && !pageCounts[root].depth) {
            pageCounts[root].depth = 0;
            pending.push_back(root);
            isRoot[root] = true;
        }
    };
    addRoot("index.html");
    // A start for which relativePath gives nothing is taken as a relative path already.
    for (const std::string& start : settings.starts)
        addRoot(m_addresses.relativePath(start).empty() ? start : m_addresses.relativePath(start));
    // Breadth first, with all roots queued at depth 0, so the first depth a page gets is its
    // shortest and is not changed later. If index.html leads to a and b, and a leads to b, then b
    // has depth 1, not 2. Canonicals and alternates make no edges, so they bring no page nearer,
    // and a page out of reach keeps no depth.
    while (!pending.empty()) {
        const std::size_t at = pending.front();
        pending.pop_front();
        for (const std::size_t next : pageEdges[at])
            if (!pageCounts[next].depth) {
                pageCounts[next].depth = *pageCounts[at].depth + 1;
                pending.push_back(next);
            }
    }
    for (std::size_t here = 0; here < numbered.size(); ++here) {
        LinkFindings findings(rules, pageFindings[here]);
        const PageGraphCounts& counts = pageCounts[here];
        // Roots are entered directly, so they need no inlinks. Links from a page to itself made no
        // edge and do not save it from being an orphan.
        if (counts.inlinks == 0 && !isRoot[here])
            findings.add("page-orphan", nullptr, "No other page of the site links to this page",
                         "Link to it from a page readers reach, or remove it.");
        // A page out of reach has no depth and so gets no page-depth finding.
        if (counts.depth && static_cast<std::size_t>(*counts.depth) > settings.maxDepth)
            findings.add("page-depth", nullptr,
                         "The page is " + std::to_string(*counts.depth) + " clicks from the start page (over " +
                             std::to_string(settings.maxDepth) + ")",
                         "Link to it from a page nearer the start.");
        if (!pageFindings[here].empty()) // in path order, which is mostly the files' order too
            result.emplace_hint(result.end(), numbered[here]->file, std::move(pageFindings[here]));
    }
    // Kept only now that inlinks and depths are complete; the places match m_numbers, which
    // countsOf uses to find them.
    m_counts = std::move(pageCounts);
    checkCrawlerFiles(rules, all);
    // Sorted last, because the whole-page findings were appended after those of the links although
    // they stand at offset 0, and checkCrawlerFiles was handed the same result.
    for (auto& [file, findings] : result)
        audit::sortFindings(findings);
    return all;
}

} // namespace keyloom::graph
