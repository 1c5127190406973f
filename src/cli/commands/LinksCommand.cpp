#include "commands/Commands.h"

#include "JsonWriter.h"
#include "PageSession.h"
#include "SiteRun.h"

#include "site/SiteSummary.h"

#include <memory>

namespace keyloom::cli {

namespace {

struct LinksOptions {
    SiteOptions site;
    std::string format = "csv";
};

struct Edge {
    const graph::PageLinks& page;
    const graph::PageLink& link;
    graph::LinkStatus status;
};

std::string target(const graph::PageLink& link) { return link.resolved.empty() ? link.address : link.resolved; }
std::string targetWithFragment(const graph::PageLink& link)
{
    return link.hasFragment && !link.resolved.empty() ? target(link) + "#" + link.fragment : target(link);
}

std::string scopeOf(const Edge& edge) { return edge.status == graph::LinkStatus::External ? "external" : "internal"; }
std::string statusOf(const Edge& edge)
{
    return edge.status == graph::LinkStatus::External ? "" : std::string(graph::linkStatusName(edge.status));
}

std::string edgesCsv(const std::vector<Edge>& edges)
{
    std::string text = "from,to,kind,line,column,scope,status\n";
    for (const Edge& edge : edges)
        text += site::csvField(edge.page.file) + "," + site::csvField(targetWithFragment(edge.link)) + "," +
                std::string(graph::linkKindName(edge.link.kind)) + "," + std::to_string(edge.link.line) + "," +
                std::to_string(edge.link.column) + "," + scopeOf(edge) + "," + statusOf(edge) + "\n";
    return text;
}

std::string edgesJson(const std::vector<Edge>& edges)
{
    JsonWriter json;
    json.beginObject();
    json.value("schema", "keyloom-links-1");
    json.beginArray("links");
    for (const Edge& edge : edges) {
        json.beginObject();
        json.fileNameValue("from", edge.page.file);
        json.value("to", targetWithFragment(edge.link));
        json.value("kind", graph::linkKindName(edge.link.kind));
        json.value("line", static_cast<std::int64_t>(edge.link.line));
        json.value("column", static_cast<std::int64_t>(edge.link.column));
        json.value("scope", scopeOf(edge));
        json.value("status", statusOf(edge));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text() + "\n";
}

int runLinks(const LinksOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    const FolderGraph read = readFolderGraph("links", options.site, analysis, context);
    if (!read.graph)
        return read.status;
    const graph::SiteGraph& siteGraph = *read.graph;
    std::vector<Edge> edges;
    for (const graph::PageLinks* page : siteGraph.pages())
        for (const graph::PageLink& link : page->links)
            edges.push_back({*page, link, siteGraph.statusOf(link)});
    context.out << (options.format == "json" ? edgesJson(edges) : edgesCsv(edges)) << std::flush;
    if (!read.complete)
        return kFileError;
    return context.out ? kDone : kFileError;
}

} // namespace

void registerLinksCommand(CommandLine& line)
{
    auto links = std::make_shared<LinksOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command =
        line.addCommand("links", "print every link of the site's pages: from, to, kind, line, column, scope and status",
                        [links, &analysis](const CliContext& context) { return runLinks(*links, analysis, context); });
    command.add_option("FOLDER", links->site.paths, "the site's folder")->required()->type_name("");
    command.add_option("--format", links->format, "csv (the default) or json")
        ->check(CLI::IsMember({"csv", "json"}).description(""))
        ->type_name("csv|json");
    addWalkOptions(command, links->site);
    addGraphOptions(command, links->site.graph);
    addAnalysisOptions(command, analysis);
    command.footer("Example:\n"
                   "  keyloom-cli links --base-url https://example.org/ public/ > links.csv");
}

} // namespace keyloom::cli
