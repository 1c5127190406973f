#pragma once

#include "CommandLine.h"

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
    std::optional<std::string> failOn; // error, warning or notice
};

// True when report works on many pages: several paths, a folder, a list file,
// or an option only a run over many pages has.
bool wantsManyPages(const SiteOptions& options);

// report over every page the paths name, on a pool of threads, with the
// settings `app` holds.
int runSiteReport(const shell::Application& app, const SiteOptions& options, const CliContext& context);

// merge: the summary of the pages in the shards' JSONL files.
int runMerge(const SiteOptions& options, const CliContext& context);

} // namespace keyloom::cli

namespace CLI {
class App;
}

namespace keyloom::cli {

// The options of a run over many pages, in their own group of the help.
void addSiteOptions(CLI::App& command, SiteOptions& into);

} // namespace keyloom::cli
