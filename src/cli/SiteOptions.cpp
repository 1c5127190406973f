/*
 * Declares the command-line options for runs over many pages and binds them to a SiteOptions.
 * CLI11 writes the values when it parses, after these functions have returned, so `into` must live
 * until then. Checks attached here reject bad values during parsing, and the run code leans on
 * that.
 */
#include "SiteRun.h"

#include "ChoiceArgument.h"
#include "NumberArgument.h"
#include "OutputFile.h"

#include "site/PageWalk.h"

#include <CLI/CLI.hpp>

namespace keyloom::cli {

namespace {

// An empty result means the text is accepted. The parsed shard is dropped here: pagesOfRun parses
// the text again without looking at the outcome, so this check must stay on --shard.
const CLI::Validator kShardText(
    [](std::string& text) {
        site::Shard shard;
        return site::parseShard(text, shard) ? std::string() : "takes K/N with 1 <= K <= N, as in 2/4";
    },
    "", "");

} // namespace

const std::string kGroup = "Many pages";

void addWalkOptions(CLI::App& command, SiteOptions& into)
{
    const std::string& group = kGroup;
    command
        .add_option("--include", into.includes,
                    "take the files below a folder matching GLOB (default *.htm, *.html, any case; repeatable)")
        ->type_name("GLOB")
        ->allow_extra_args(false)
        ->group(group);
    command.add_option("--exclude", into.excludes, "leave out the files and folders matching GLOB (repeatable)")
        ->type_name("GLOB")
        ->allow_extra_args(false)
        ->group(group);
    command
        .add_option("--files-from", into.filesFrom, "also take the paths in FILE, one a line; - reads standard input")
        ->type_name("FILE")
        ->group(group);
    // Unset, this leaves the thread count to jobsOf; set, even to 1, it makes wantsManyPages
    // choose the run over many pages.
    command.add_option("--jobs", into.jobs, "scan N pages at once, 1 to 1024 (default: all cores)")
        ->check(wholeNumber(1, 1024))
        ->type_name("N")
        ->group(group);
    command.add_option("--shard", into.shard, "take share K of N of the pages, the same on every machine")
        ->check(kShardText)
        ->type_name("K/N")
        ->group(group);
}

// Includes the walk, graph and byte-order mark options, so a command that calls this must not add
// those again: CLI11 throws on a repeated name.
void addSiteOptions(CLI::App& command, SiteOptions& into)
{
    const std::string& group = kGroup;
    addWalkOptions(command, into);
    addGraphOptions(command, into.graph);
    command.add_option("--summary", into.summary, "print the site's summary (one row a page) instead of the reports")
        ->check(oneOf({"csv", "json"}))
        ->type_name("csv|json")
        ->group(group);
    command.add_option("--summary-output", into.summaryOutput, "write the summary to FILE")
        ->check(fileNameGiven("write the summary to standard output"))
        ->type_name("FILE")
        ->group(group);
    addByteOrderMarkOption(command, into);
    // With "warning", a page with one warning fails the run and one with notices alone does not. A
    // file problem takes precedence in endOfRun.
    command.add_option("--fail-on", into.failOn, "exit 4 when a finding of SEVERITY or above is present")
        ->check(oneOf({"error", "warning", "notice"}))
        ->type_name("error|warning|notice")
        ->group(group);
}

void addByteOrderMarkOption(CLI::App& command, SiteOptions& into)
{
    command
        .add_flag("--bom", into.byteOrderMark,
                  "start the CSV summary with a UTF-8 byte-order mark, for spreadsheets that need one to read UTF-8")
        ->group(kGroup);
}

} // namespace keyloom::cli
