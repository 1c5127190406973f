#pragma once

#include "CommandLine.h"
#include "SiteGraphRun.h"

#include "audit/AuditRules.h"
#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include "readability/Readability.h"

#include <optional>
#include <string>
#include <vector>

namespace keyloom::shell {
class Application;
}

namespace keyloom::cli {

// What report takes for many pages at once (and merge for its summary).
struct SiteOptions {
    std::vector<std::string> paths;
    std::string format = "text"; // text, json, json-v1 or jsonl
    std::string lineEnds = "crlf";
    std::optional<std::int64_t> words;
    std::optional<unsigned> jobs; // default: all cores
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    std::optional<std::string> filesFrom; // "-": standard input
    std::optional<std::string> shard;     // "K/N"
    std::optional<std::string> summary;   // csv or json
    std::optional<std::string> summaryOutput;
    bool byteOrderMark = false;        // --bom: the CSV summary starts with UTF-8's byte-order mark
    std::optional<std::string> failOn; // error, warning or notice
    GraphOptions graph;                // the checks across the links of a folder's pages
    // check --readability: each page's readability findings among its own.
    std::optional<readability::ReadabilitySettings> readability;
};

// True when report works on many pages: several paths, a folder, a list file,
// or an option only a run over many pages has.
bool wantsManyPages(const SiteOptions& options);

// Whether the run found anything at or above the --fail-on severity: a page's
// own finding or one across pages.
bool failsAt(const site::SiteSummary& summary, audit::Severity threshold);

// What report writes of each page in its format (none with a summary): the
// page's report, its JSON, or its JSONL line with its findings and summary.
site::PageRenderer rendererFor(const SiteOptions& options);

// report over every page the paths name, on a pool of threads, with the
// settings `app` holds.
int runSiteReport(const shell::Application& app, const SiteOptions& options, const CliContext& context);

// check over many pages: each page's audit, then the findings across pages
// (text, json, sarif; jsonl ends with a line {"siteFindings": [...]}).
struct SiteCheck {
    std::string format = "text"; // text, json, jsonl or sarif
    audit::AuditRules rules;
    std::string focus;
    std::optional<std::string> output;
};
int runSiteCheck(const shell::Application& app, const SiteOptions& options, const SiteCheck& check,
                 const CliContext& context);

// Every page of the run read into the site's graph (the pages audited with the
// kept rules, their output dropped); false when a page could not be read.
bool readSiteGraph(const shell::Application& app, const SiteOptions& options, graph::SiteGraph& graph,
                   const CliContext& context);

// The site's graph for a command that works on the whole folder (links,
// sitemap), read with the run's settings. `status` is kDone, or why there is
// no graph (no folder given, bad settings); `complete` is false when a page
// could not be read.
struct FolderGraph {
    std::unique_ptr<graph::SiteGraph> graph;
    int status = kDone;
    bool complete = true;
};
FolderGraph readFolderGraph(std::string_view command, const SiteOptions& options, const AnalysisOptions& analysis,
                            const CliContext& context);

// merge: the summary of the pages in the shards' JSONL files, the checks across
// their links made with `rules` (the pages' own findings are the shards').
int runMerge(const SiteOptions& options, const audit::AuditRules& rules, const CliContext& context);

} // namespace keyloom::cli

namespace CLI {
class App;
}

namespace keyloom::cli {

// The options that say which pages a run over many takes and how many at once,
// in their own group of the help.
void addWalkOptions(CLI::App& command, SiteOptions& into);
// Those and the summary's options, as report takes them.
void addSiteOptions(CLI::App& command, SiteOptions& into);
// --bom, for a command that writes the CSV summary.
void addByteOrderMarkOption(CLI::App& command, SiteOptions& into);

} // namespace keyloom::cli
