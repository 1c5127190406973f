/*
 * Collects the addresses of a site's indexable pages, from a folder on disk or by crawling, and
 * writes them as sitemap XML to standard output or to files. The options object is filled while
 * the command line is parsed and read when the callback calls runSitemap. That picks crawledPages
 * or folderPages, whose common result carries the addresses, the base address and a status. Only
 * with an acceptable status do the addresses go on to graph::makeSitemaps, and the status also
 * becomes the exit code unless writing fails.
 */
#include "commands/Commands.h"

#include "OutputFile.h"

#include "CrawlRun.h"
#include "FileProblem.h"
#include "PageSession.h"
#include "SiteRun.h"

#include "base/FileIO.h"
#include "graph/SitemapWriter.h"
#include "shell/Messages.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace keyloom::cli {

namespace {

struct SitemapOptions {
    SiteOptions site;
    std::optional<std::string> output;
};

// A file that cannot be examined gives 0 instead of an error, so its page still gets into the
// sitemap.
std::int64_t modifiedSeconds(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : 0;
}

// The indexable pages' addresses, in the order of their paths.
std::vector<graph::SitemapAddress> indexableAddresses(const graph::SiteGraph& graph)
{
    // The vector is local and holds pointers into the graph, so sorting it leaves the graph as it
    // is, and the graph has to outlive it.
    std::vector<const graph::PageLinks*> pages = graph.pages();
    std::sort(pages.begin(), pages.end(), [&](const graph::PageLinks* a, const graph::PageLinks* b) {
        return graph.addresses().relativePath(a->file) < graph.addresses().relativePath(b->file);
    });
    std::vector<graph::SitemapAddress> addresses;
    for (const graph::PageLinks* page : pages)
        if (graph.indexable(*page))
            addresses.push_back({page->address, modifiedSeconds(page->file)});
    return addresses;
}

// The folder's indexable pages, or a crawl's; the address the sitemap is served from.
struct SitemapPages {
    std::vector<graph::SitemapAddress> addresses;
    std::string base;
    // Starts as success, so only the paths that can fail have to set it.
    int status = kDone;
};

SitemapPages crawledPages(const SitemapOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    SitemapPages pages;
    const std::string& start = options.site.paths.front();
    const std::size_t hostEnd = start.find('/', start.find("://") + 3);
    // A base address given by the user wins. Otherwise the first start address alone decides, even
    // when several are given.
    pages.base =
        options.site.graph.baseUrl.value_or(hostEnd == std::string::npos ? start + "/" : start.substr(0, hostEnd + 1));
    pages.status = withSettings(analysis, context, [&](const shell::Application& app) {
        CrawlOptions crawl;
        // Only these three are taken from the command line; the other crawl options keep their
        // defaults, as the command's footer says.
        crawl.starts = options.site.paths;
        crawl.includes = options.site.includes;
        crawl.excludes = options.site.excludes;
        return crawlSitemap(app, crawl, context, pages.addresses);
    });
    return pages;
}

SitemapPages folderPages(const SitemapOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    SitemapPages pages;
    // Files on disk have no host to build addresses from. Asking before the folder is read makes
    // the mistake show at once.
    if (!options.site.graph.baseUrl) {
        context.err << "keyloom-cli: sitemap: --base-url is required for a folder; see 'keyloom-cli sitemap --help'\n";
        pages.status = kUsageError;
        return pages;
    }
    FolderGraph read = readFolderGraph("sitemap", options.site, analysis, context);
    // Without a graph the reader's own status tells why. A graph that is there but incomplete
    // counts as a file error, so a partly read folder gives no sitemap, unlike a partly fetched
    // crawl.
    if (!read.graph || !read.complete) {
        pages.status = read.graph ? kFileError : read.status;
        return pages;
    }
    // Comes before the filtering, so that what it reads is in the graph when indexable() is asked.
    read.graph->readRobots();
    pages.addresses = indexableAddresses(*read.graph);
    pages.base = read.graph->addresses().base();
    return pages;
}

int runSitemap(const SitemapOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    // The test for empty is needed: all_of is true for an empty list, and crawledPages takes the
    // first path without looking. A mix of folders and addresses counts as a folder run.
    const bool crawled =
        !options.site.paths.empty() && std::all_of(options.site.paths.begin(), options.site.paths.end(), isWebAddress);
    const SitemapPages pages =
        crawled ? crawledPages(options, analysis, context) : folderPages(options, analysis, context);
    if (pages.status != kDone && (!crawled || pages.status != kFileError))
        return pages.status;
    // A crawl that could not fetch every page still writes the sitemap of those it could, and ends with 1.
    const std::vector<graph::SitemapAddress>& addresses = pages.addresses;
    // makeSitemaps wants a name in either case; the default one is never written to, because
    // without --output the text goes to the stream below.
    const std::string name = options.output.value_or("sitemap.xml");
    const std::vector<graph::SitemapFile> files = graph::makeSitemaps(addresses, name, pages.base);
    if (!options.output) {
        if (files.size() > 1) {
            context.err << "keyloom-cli: sitemap: " << addresses.size()
                        << " addresses need a sitemap index and several files: give --output FILE\n";
            return kUsageError;
        }
        // Flushed before the stream is tested, so that a failure held back by buffering still
        // turns into an error status.
        context.out << files.front().xml << std::flush;
        return !context.out ? kFileError : pages.status;
    }
    // The parts first, so that the index never names a file not yet written.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        if (!base::FileWriter().write(file->name, file->xml)) {
            context.err << shell::messages::kWriteError << ": " << file->name << ": " << writeProblem(file->name)
                        << '\n';
            // Stops at the first failure; the parts written before it stay on disk.
            return kFileError;
        }
    return pages.status;
}

} // namespace

void registerSitemapCommand(CommandLine& line)
{
    // Shared because the options outlive this function: the parser keeps references to the
    // members, and the callback's copy of the pointer keeps them alive until the command runs.
    auto sitemap = std::make_shared<SitemapOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command = line.addCommand(
        "sitemap", "write a sitemap of the site's indexable pages",
        [sitemap, &analysis](const CliContext& context) { return runSitemap(*sitemap, analysis, context); });
    command
        .add_option("FOLDER", sitemap->site.paths,
                    "the site's folder, or the addresses to crawl the site from (http or https)")
        ->required()
        ->type_name("");
    command
        .add_option("--output", sitemap->output,
                    "write the sitemap to FILE (over 50,000 pages: FILE is an index of FILE-1.xml, ...)")
        ->check(fileNameGiven("write to standard output"))
        ->type_name("FILE");
    addWalkOptions(command, sitemap->site);
    addGraphOptions(command, sitemap->site.graph);
    addAnalysisOptions(command, analysis);
    command.footer("A folder needs --base-url. Given addresses instead, sitemap crawls the site from them (as crawl\n"
                   "does, with its defaults) and lists the pages that answered 200 and may be indexed.\n"
                   "Examples:\n"
                   "  keyloom-cli sitemap --base-url https://example.org/ --output public/sitemap.xml public/\n"
                   "  keyloom-cli sitemap https://example.org/ > sitemap.xml");
}

} // namespace keyloom::cli
