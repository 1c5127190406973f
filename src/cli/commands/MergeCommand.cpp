/*
 * Adds the merge command, which combines the JSONL reports of several shards into one summary.
 * Parsing fills a shared MergeOptions; the action first turns the --rule texts into audit rules
 * and then passes them with the site options to runMerge. The shard files travel in the same paths
 * list that other commands use for pages.
 */
#include "commands/Commands.h"

#include "ChoiceArgument.h"
#include "OutputFile.h"
#include "RuleSettings.h"
#include "SiteRun.h"

#include <memory>

namespace keyloom::cli {

namespace {

struct MergeOptions {
    SiteOptions site;
    std::vector<std::string> rules; // --rule, for the checks across the shards' links
};

int merge(const MergeOptions& options, const CliContext& context)
{
    // Starts from the default rules, which the --rule texts then change. A text that cannot be
    // applied ends the command before a shard is read.
    audit::AuditRules rules;
    if (!applyRuleSettings(rules, options.rules, context.err))
        return kUsageError;
    return runMerge(options.site, rules, context);
}

} // namespace

void registerMergeCommand(CommandLine& line)
{
    // Held by the action and the callback as well, so the fields bound to options stay valid until
    // the command has run.
    auto options = std::make_shared<MergeOptions>();
    SiteOptions& site = options->site;
    CLI::App& command =
        line.addCommand("merge", "make the summary of one run over all pages from the JSONL of its shards",
                        [options](const CliContext& context) { return merge(*options, context); });
    command.add_option("SHARD", site.paths, "the output of report --format jsonl of each shard (one or more)")
        ->required()
        ->type_name("");
    command.add_option("--summary", site.summary, "the summary's form (required)")
        ->required()
        ->check(oneOf({"csv", "json"}))
        ->type_name("csv|json");
    command.add_option("--summary-output", site.summaryOutput, "write the summary to FILE")
        ->check(fileNameGiven("write the summary to standard output"))
        ->type_name("FILE");
    addByteOrderMarkOption(command, site);
    command.add_option("--fail-on", site.failOn, "exit 4 when a finding of SEVERITY or above is present")
        ->check(oneOf({"error", "warning", "notice"}))
        ->type_name("error|warning|notice");
    // Each --rule takes one value, so a SHARD after it is not swallowed as a second rule; take_all
    // keeps the values of every repetition.
    command
        .add_option("--rule", options->rules,
                    "CODE=off|notice|warning|error for the checks across the shards' links, as check takes it "
                    "(repeatable)")
        ->type_name("RULE")
        ->allow_extra_args(false)
        ->take_all();
    command
        .add_option("--start", site.graph.starts,
                    "a page readers start from, besides the root's index.html, as the shards' check took it "
                    "(repeatable)")
        ->type_name("FILE")
        ->allow_extra_args(false);
    // The empty description keeps the validator's range text out of the help.
    command
        .add_option("--max-depth", site.graph.maxDepth, "page-depth: more than N clicks from a start page (default 4)")
        ->check(CLI::Range(0, 1000000).description(""))
        ->type_name("N");
    // Checked after parsing, when the order of --bom and --summary no longer matters. As --summary
    // is required here, json is the form this refuses.
    command.callback([options] {
        if (options->site.byteOrderMark && options->site.summary != "csv")
            throw CLI::ValidationError("--bom", "marks the CSV summary; give it with --summary csv");
    });
    command.footer("Example:\n"
                   "  keyloom-cli merge --summary csv shard1.jsonl shard2.jsonl > site.csv");
}

} // namespace keyloom::cli
