/*
 * Lists the links of a site as CSV or JSON, one row per link. Arguments that are all web addresses
 * lead to a crawl, anything else to the graph of a folder. Both ways reduce their links to the
 * same Edge rows and hand them to the same two writers, so the output has one layout whatever the
 * source. Rows borrow the page names and links from the crawl's or the graph's results, which have
 * to outlive them.
 */
#include "commands/Commands.h"

#include "ChoiceArgument.h"
#include "CrawlRun.h"
#include "JsonWriter.h"
#include "PageSession.h"
#include "SiteRun.h"

#include "site/SiteSummary.h"

#include <algorithm>
#include <memory>

namespace keyloom::cli {

namespace {

// Shared between the option bindings, which write into it while parsing, and the command's action,
// which reads it afterwards.
struct LinksOptions {
    SiteOptions site;
    std::string format = "csv";
};

// One row: the page holding the link, the link, and what its target is.
struct Edge {
    // The two references point into the caller's page list or graph, so an Edge must not outlive
    // either; scope and status are its own strings.
    const std::string& from;
    const graph::PageLink& link;
    std::string scope;  // internal or external
    std::string status; // ok, missing, fragment-missing, redirect; "" for an external or unfetched one
};

// A link that was not resolved is shown by the address it has in the page.
std::string target(const graph::PageLink& link) { return link.resolved.empty() ? link.address : link.resolved; }
std::string targetWithFragment(const graph::PageLink& link)
{
    // The fragment is put back only on a resolved target: resolved a.html with fragment top gives
    // a.html#top. An unresolved link keeps its address as it stands, with nothing appended.
    return link.hasFragment && !link.resolved.empty() ? target(link) + "#" + link.fragment : target(link);
}

std::string edgesCsv(const std::vector<Edge>& edges)
{
    // The header names seven columns, and the loop below has to write its values in the same
    // order. Page name and target pass through csvField; the other columns are fixed words or
    // numbers.
    std::string text = "from,to,kind,line,column,scope,status\n";
    for (const Edge& edge : edges)
        text += site::csvField(edge.from) + "," + site::csvField(targetWithFragment(edge.link)) + "," +
                std::string(graph::linkKindName(edge.link.kind)) + "," + std::to_string(edge.link.line) + "," +
                std::to_string(edge.link.column) + "," + edge.scope + "," + edge.status + "\n";
    return text;
}

std::string edgesJson(const std::vector<Edge>& edges)
{
    JsonWriter json;
    json.beginObject();
    // Names the layout for programs that read it; the keys below match the CSV columns.
    json.value("schema", "keyloom-links-1");
    json.beginArray("links");
    for (const Edge& edge : edges) {
        json.beginObject();
        json.fileNameValue("from", edge.from);
        json.value("to", targetWithFragment(edge.link));
        json.value("kind", graph::linkKindName(edge.link.kind));
        json.value("line", static_cast<std::int64_t>(edge.link.line));
        json.value("column", static_cast<std::int64_t>(edge.link.column));
        json.value("scope", edge.scope);
        json.value("status", edge.status);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text() + "\n";
}

// links URL: the links of a crawl's pages, each with what its target answered.
int runCrawlLinks(const LinksOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    // The work runs inside withSettings because the crawl needs the application it provides.
    return withSettings(analysis, context, [&](const shell::Application& app) {
        CrawlOptions crawl;
        crawl.starts = options.site.paths;
        crawl.includes = options.site.includes;
        crawl.excludes = options.site.excludes;
        std::vector<CrawledPageLinks> pages;
        const int status = crawlLinks(app, crawl, context, pages);
        std::vector<Edge> edges;
        // Scopes and statuses run parallel to the page's links: entry i of each belongs to link i,
        // so both need at least as many entries as there are links.
        for (const CrawledPageLinks& page : pages)
            for (std::size_t i = 0; i < page.links.links.size(); ++i)
                edges.push_back({page.links.file, page.links.links[i], page.scopes[i], page.statuses[i]});
        context.out << (options.format == "json" ? edgesJson(edges) : edgesCsv(edges)) << std::flush;
        // The rows gathered are printed even when the crawl reports a problem; its status then
        // comes before a failed write.
        return status != kDone ? status : context.out ? kDone : kFileError;
    });
}

int runLinks(const LinksOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    // all_of is true for an empty list, hence the separate test. One address next to one folder is
    // not a crawl: the whole list goes to readFolderGraph.
    if (!options.site.paths.empty() && std::all_of(options.site.paths.begin(), options.site.paths.end(), isWebAddress))
        return runCrawlLinks(options, analysis, context);
    const FolderGraph read = readFolderGraph("links", options.site, analysis, context);
    // Without a graph there are no rows to print, so not even the CSV header is written.
    if (!read.graph)
        return read.status;
    const graph::SiteGraph& siteGraph = *read.graph;
    std::vector<Edge> edges;
    for (const graph::PageLinks* page : siteGraph.pages())
        for (const graph::PageLink& link : page->links) {
            const graph::LinkStatus status = siteGraph.statusOf(link);
            // External links get an empty status, since only targets inside the site are looked up
            // in the graph.
            const bool external = status == graph::LinkStatus::External;
            edges.push_back({page->file, link, external ? "external" : "internal",
                             external ? "" : std::string(graph::linkStatusName(status))});
        }
    context.out << (options.format == "json" ? edgesJson(edges) : edgesCsv(edges)) << std::flush;
    // A graph that was read only in part still has its rows printed, but the exit status tells the
    // caller that the list is not whole.
    if (!read.complete)
        return kFileError;
    return context.out ? kDone : kFileError;
}

} // namespace

void registerLinksCommand(CommandLine& line)
{
    // The action keeps a shared pointer because the options bound below refer into this object and
    // are filled after this function has returned.
    auto links = std::make_shared<LinksOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command =
        line.addCommand("links", "print every link of the site's pages: from, to, kind, line, column, scope and status",
                        [links, &analysis](const CliContext& context) { return runLinks(*links, analysis, context); });
    command
        .add_option("FOLDER", links->site.paths,
                    "the site's folder, or the addresses to crawl the site from (http or https)")
        ->required()
        ->type_name("");
    command.add_option("--format", links->format, "csv (the default) or json")
        ->check(oneOf({"csv", "json"}))
        ->type_name("csv|json");
    addWalkOptions(command, links->site);
    addGraphOptions(command, links->site.graph);
    addAnalysisOptions(command, analysis);
    command.footer("Given addresses instead of a folder, links crawls the site from them (as crawl does, with its\n"
                   "defaults) and gives each link the status its target answered.\n"
                   "Examples:\n"
                   "  keyloom-cli links --base-url https://example.org/ public/ > links.csv\n"
                   "  keyloom-cli links https://example.org/ > links.csv");
}

} // namespace keyloom::cli
