#include "commands/Commands.h"

#include "OutputFile.h"

#include "SiteRun.h"

#include <memory>

namespace keyloom::cli {

void registerMergeCommand(CommandLine& line)
{
    auto merge = std::make_shared<SiteOptions>();
    CLI::App& command =
        line.addCommand("merge", "make the summary of one run over all pages from the JSONL of its shards",
                        [merge](const CliContext& context) { return runMerge(*merge, context); });
    command.add_option("SHARD", merge->paths, "the output of report --format jsonl of each shard (one or more)")
        ->required()
        ->type_name("");
    command.add_option("--summary", merge->summary, "the summary's form (required)")
        ->required()
        ->check(CLI::IsMember({"csv", "json"}).description(""))
        ->type_name("csv|json");
    command.add_option("--summary-output", merge->summaryOutput, "write the summary to FILE")
        ->check(fileNameGiven("write the summary to standard output"))
        ->type_name("FILE");
    addByteOrderMarkOption(command, *merge);
    command.add_option("--fail-on", merge->failOn, "exit 4 when a finding of SEVERITY or above is present")
        ->check(CLI::IsMember({"error", "warning", "notice"}).description(""))
        ->type_name("error|warning|notice");
    command.callback([merge] {
        if (merge->byteOrderMark && merge->summary != "csv")
            throw CLI::ValidationError("--bom", "marks the CSV summary; give it with --summary csv");
    });
    command.footer("Example:\n"
                   "  keyloom-cli merge --summary csv shard1.jsonl shard2.jsonl > site.csv");
}

} // namespace keyloom::cli
