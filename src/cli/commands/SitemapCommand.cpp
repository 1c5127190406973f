#include "commands/Commands.h"

#include "OutputFile.h"

#include "FileProblem.h"
#include "PageSession.h"
#include "SiteRun.h"

#include "base/FileIO.h"
#include "graph/SitemapWriter.h"
#include "shell/Messages.h"

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace keyloom::cli {

namespace {

struct SitemapOptions {
    SiteOptions site;
    std::optional<std::string> output;
};

std::int64_t modifiedSeconds(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : 0;
}

// The indexable pages' addresses, in the order of their paths.
std::vector<graph::SitemapAddress> indexableAddresses(const graph::SiteGraph& graph)
{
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

int runSitemap(const SitemapOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    FolderGraph read = readFolderGraph("sitemap", options.site, analysis, context);
    if (!read.graph)
        return read.status;
    if (!read.complete)
        return kFileError;
    const std::unique_ptr<graph::SiteGraph>& graph = read.graph;
    graph->readRobots();
    const std::vector<graph::SitemapAddress> addresses = indexableAddresses(*graph);
    const std::string name = options.output.value_or("sitemap.xml");
    const std::vector<graph::SitemapFile> files = graph::makeSitemaps(addresses, name, graph->addresses().base());
    if (!options.output) {
        if (files.size() > 1) {
            context.err << "keyloom-cli: sitemap: " << addresses.size()
                        << " addresses need a sitemap index and several files: give --output FILE\n";
            return kUsageError;
        }
        context.out << files.front().xml << std::flush;
        return context.out ? kDone : kFileError;
    }
    // The parts first, so that the index never names a file not yet written.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        if (!base::FileWriter().write(file->name, file->xml)) {
            context.err << shell::messages::kWriteError << ": " << file->name << ": " << writeProblem(file->name)
                        << '\n';
            return kFileError;
        }
    return kDone;
}

} // namespace

void registerSitemapCommand(CommandLine& line)
{
    auto sitemap = std::make_shared<SitemapOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command = line.addCommand(
        "sitemap", "write a sitemap of the site's indexable pages",
        [sitemap, &analysis](const CliContext& context) { return runSitemap(*sitemap, analysis, context); });
    command.add_option("FOLDER", sitemap->site.paths, "the site's folder")->required()->type_name("");
    command
        .add_option("--output", sitemap->output,
                    "write the sitemap to FILE (over 50,000 pages: FILE is an index of FILE-1.xml, ...)")
        ->check(fileNameGiven("write to standard output"))
        ->type_name("FILE");
    addWalkOptions(command, sitemap->site);
    addGraphOptions(command, sitemap->site.graph);
    command.get_option("--base-url")->required();
    addAnalysisOptions(command, analysis);
    command.footer("Example:\n"
                   "  keyloom-cli sitemap --base-url https://example.org/ --output public/sitemap.xml public/");
}

} // namespace keyloom::cli
