/*
 * Connects the command line and the JSONL records to the graph of a site's links. In a run over a
 * folder, siteGraphFor makes the graph, the page scan fills it through its collector, and the
 * findings of its checks are then handed out page by page or for the site's own files. In a merge
 * there is no scan: the graph is built up from the links in the shards' lines.
 */
#include "SiteGraphRun.h"

#include "graph/LinksJson.h"
#include "site/SiteSummary.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sys/stat.h>

namespace keyloom::cli {

namespace {

bool isFolderPath(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

void addGraphOptions(CLI::App& command, GraphOptions& into)
{
    const std::string group = "Site links";
    command.add_option("--base-url", into.baseUrl, "the site's own address: absolute links below it are internal")
        ->type_name("URL")
        ->group(group);
    // One value for each --start: otherwise the option would also swallow the paths that follow
    // it.
    command.add_option("--start", into.starts, "a page readers start from, besides the root's index.html (repeatable)")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->group(group);
    // The empty description keeps the range out of the help text; the check itself still applies.
    command.add_option("--max-depth", into.maxDepth, "page-depth: more than N clicks from a start page (default 4)")
        ->check(CLI::Range(0, 1000000).description(""))
        ->type_name("N")
        ->group(group);
}

std::unique_ptr<graph::SiteGraph> siteGraphFor(const std::vector<std::string>& paths, const GraphOptions& options)
{
    const auto folder = std::find_if(paths.begin(), paths.end(), isFolderPath);
    if (folder == paths.end())
        return nullptr;
    return std::make_unique<graph::SiteGraph>(graph::AddressMap(*folder, options.baseUrl.value_or("")));
}

// Moves the messages and file lists out of `found`, so call it once. The findings kept by page are
// untouched.
std::vector<audit::GroupFinding> takeSiteFileFindings(graph::GraphFindings& found)
{
    std::vector<audit::GroupFinding> site;
    for (graph::SiteFileFinding& finding : found.site)
        site.push_back({finding.code, finding.severity, std::move(finding.message), std::move(finding.files)});
    return site;
}

// The result refers into `found`, which must outlive it; the static empty list gives a page
// without findings something lasting to refer to.
const std::vector<audit::Finding>& pageGraphFindings(const graph::GraphFindings& found, const std::string& file)
{
    static const std::vector<audit::Finding> none;
    const auto own = found.pages.find(file);
    return own == found.pages.end() ? none : own->second;
}

const std::vector<audit::Finding>& addPageGraphFindings(const graph::GraphFindings& found, audit::AuditedPage& page)
{
    const std::vector<audit::Finding>& own = pageGraphFindings(found, page.file);
    if (!own.empty())
        audit::mergeFindings(page.result.findings, own);
    return own;
}

// Cuts the line at its last findings member and writes the rest anew, closing brace and line end
// included. Quotes inside JSON strings are escaped, so page text cannot match the search. A line
// without findings comes back unchanged.
std::string withFindings(const std::string& line, const audit::AuditResult& audit, const site::PageSummary& summary)
{
    const std::size_t findingsAt = line.rfind(",\"findings\":");
    if (findingsAt == std::string::npos)
        return line;
    return line.substr(0, findingsAt) + ",\"findings\":" + audit::findingsJsonLine(audit) +
           ",\"summary\":" + site::pageSummaryJson(summary) + "}\n";
}

// runMerge offers each line to this function and to takeShardCrawlerFiles, so a line without page
// links is simply passed over.
void takeShardLinks(const std::string& line, std::unique_ptr<graph::SiteGraph>& graph)
{
    std::optional<graph::ReadPageLinks> read = graph::pageLinksFromJsonLine(line);
    if (!read)
        return;
    if (!graph)
        graph = std::make_unique<graph::SiteGraph>(graph::AddressMap(read->root, read->base));
    for (auto& [address, file] : read->files)
        graph->knowFile(address, std::move(file));
    graph->addPage(std::move(read->page));
}

void takeShardCrawlerFiles(const std::string& line, std::optional<graph::CrawlerFiles>& files)
{
    if (!files)
        files = graph::crawlerFilesFromJsonLine(line);
}

std::string crawlerFilesLine(graph::SiteGraph& graph)
{
    const graph::CrawlerFiles files = graph.readCrawlerFiles();
    return files.texts.empty() && files.named.empty() ? std::string() : graph::crawlerFilesJsonLine(files);
}

} // namespace keyloom::cli
