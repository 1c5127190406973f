/*
 * Prints the report of one page, or of many pages with an optional summary, as text or JSON. The
 * parsed options are first folded into one SiteOptions, and wantsManyPages decides on that. Many
 * pages go through runSiteReport under withSettings; a single page goes through analysePage and
 * reportText. With --output, either way has its complete text in hand before the file is replaced,
 * and otherwise writes to the context's stream.
 */
#include "commands/Commands.h"

#include "ChoiceArgument.h"
#include "FileProblem.h"
#include "LineEnds.h"
#include "NumberArgument.h"
#include "OutputFile.h"
#include "PageSession.h"
#include "ReportJson.h"
#include "ReportJsonV2.h"
#include "SiteRun.h"

#include "site/PageWalk.h"

#include "shell/Messages.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

namespace keyloom::cli {

namespace {

struct ReportOptions {
    std::string page;
    SiteOptions site; // the paths, and how many pages are taken
    std::string format = "text";
    std::string lineEnds = "crlf";
    std::optional<std::string> output;
    // Unset means no word list was asked for, which stays distinct from a given 0.
    std::optional<std::int64_t> words;
};

// What the command prints: the page's report itself when its own line ends
// are asked for (a long repeat listing makes it tens of megabytes), else the
// text made into `made`.
std::string_view reportText(const ReportOptions& report, const shell::Application& app, std::string& made)
{
    // The JSON forms ignore lineEnds and end in a single newline; the word count applies only to
    // the second layout.
    if (report.format == "json")
        made = reportJsonV2(app, report.words) + '\n';
    else if (report.format == "json-v1")
        made = reportJson(app) + '\n';
    else if (report.lineEnds == "crlf")
        return app.page().report.text();
    else
        made = withLineEnds(app.page().report.text(), report.lineEnds);
    return made;
}

int runReport(const ReportOptions& report, const AnalysisOptions& analysis, const CliContext& context)
{
    // Worked on as a copy because the options are const here. Format, line ends and words are
    // bound outside SiteOptions and have to be carried over before wantsManyPages looks at it.
    SiteOptions site = report.site;
    site.format = report.format;
    site.lineEnds = report.lineEnds;
    site.words = report.words;
    if (wantsManyPages(site))
        return withSettings(analysis, context, [&](const shell::Application& app) {
            if (!report.output)
                return runSiteReport(app, site, context);
            // The whole output goes to FILE once the run is over, as one page's does.
            std::ostringstream buffer;
            // Only the output stream is exchanged; messages still reach the real error stream
            // while the run goes on.
            const int status = runSiteReport(app, site, {buffer, context.err, context.in, context.programFolder});
            // The file is replaced even when the run's status is not kDone, and that status is
            // returned afterwards. A failed write takes its place.
            if (!replaceFile(*report.output, buffer.str())) {
                context.err << shell::messages::kWriteError << ": " << *report.output << ": "
                            << writeProblem(*report.output) << '\n';
                // The returns of a lambda must agree on one type, and the others here are int.
                return static_cast<int>(kFileError);
            }
            return status;
        });
    // Taking the first path relies on the parse callback, which lets an empty list through only
    // with --files-from; that case has to be claimed by wantsManyPages above.
    return analysePage(analysis, report.site.paths.front(), context, false,
                       [&](shell::Application& app, shell::Commands&, HeadlessPlatform&) {
                           // Declared outside reportText because the view it returns may point
                           // into this string until the write is over.
                           std::string made;
                           const std::string_view text = reportText(report, app, made);
                           if (report.output) {
                               if (replaceFile(*report.output, text))
                                   return kDone;
                               context.err << shell::messages::kWriteError << ": " << *report.output << ": "
                                           << writeProblem(*report.output) << '\n';
                               return kFileError;
                           }
                           context.out << text;
                           // Flushed before the test so that an error in the last buffered part
                           // also counts.
                           context.out.flush();
                           return context.out ? kDone : kFileError;
                       });
}

} // namespace

void registerReportCommand(CommandLine& line)
{
    // Shared with the action and the callback, since the options bound below write into it during
    // parsing.
    auto report = std::make_shared<ReportOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command = line.addCommand(
        "report", "print the page report of PAGE, or its results as JSON",
        [report, &analysis](const CliContext& context) { return runReport(*report, analysis, context); });
    command
        .add_option("PATH", report->site.paths,
                    "pages to analyse; a folder stands for the pages below it; - reads one page from standard input")
        ->type_name("");
    command
        .add_option("--format", report->format,
                    "text (the report), json (results for programs, schema keyloom-report-2), json-v1 "
                    "(the first JSON layout) or jsonl (one JSON object a page, with its summary)")
        ->check(oneOf({"text", "json", "json-v1", "jsonl"}))
        ->type_name("text|json|json-v1|jsonl");
    addSiteOptions(command, report->site);
    command
        .add_option("--output", report->output,
                    "write the whole output (every page's report, the summary) to FILE instead of standard output")
        ->check(fileNameGiven("write to standard output"))
        ->type_name("FILE");
    command.add_option("--line-ends", report->lineEnds, "line ends of the text report: crlf (the default) or lf")
        ->check(oneOf({"crlf", "lf"}))
        ->type_name("crlf|lf");
    // Zero is accepted and there is no upper limit.
    command.add_option("--words", report->words, "json: list the first N unique words with their counts")
        ->check(wholeNumber(0, std::nullopt))
        ->type_name("N");
    addAnalysisOptions(command, analysis);
    // PATH is not marked required, as --files-from can supply the pages instead.
    command.callback([report] {
        if (report->site.paths.empty() && !report->site.filesFrom)
            throw CLI::RequiredError("PATH");
        if (report->site.byteOrderMark && report->site.summary != "csv")
            throw CLI::ValidationError("--bom", "marks the CSV summary; give it with --summary csv");
        const std::vector<std::string>& paths = report->site.paths;
        // Standard input can be read once, either as the list of files or as a page. Where the -
        // stands among the paths makes no difference.
        if (report->site.filesFrom == "-" && std::find(paths.begin(), paths.end(), "-") != paths.end())
            throw CLI::ValidationError("--files-from", "- and the page - cannot both read standard input");
    });
    command.footer("Examples:\n"
                   "  keyloom-cli report page.html\n"
                   "  keyloom-cli report --format json --words 20 --keywords 'oak, chairs' page.html\n"
                   "  cat page.html | keyloom-cli report --line-ends lf --output report.txt -\n"
                   "  keyloom-cli report --summary csv --summary-output site.csv public/\n"
                   "  keyloom-cli report --format jsonl --shard 2/4 public/ > shard2.jsonl");
}

} // namespace keyloom::cli
