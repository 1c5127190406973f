#include "commands/Commands.h"

#include "PageSession.h"
#include "ReportJson.h"

#include <memory>

namespace keyloom::cli {

namespace {

struct ReportOptions {
    std::string page;
    std::string format = "text";
    bool force = false;
};

int runReport(const ReportOptions& report, const AnalysisOptions& analysis, const CliContext& context)
{
    return analysePage(analysis, report.page, context, report.force, [&](shell::Application& app, shell::Commands&) {
        if (report.format == "text")
            context.out << app.outputs().report;
        else
            context.out << reportJson(app) << '\n';
        context.out.flush();
        return context.out ? kDone : kFileError;
    });
}

} // namespace

void registerReportCommand(CommandLine& line)
{
    auto report = std::make_shared<ReportOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command = line.addCommand("report", "print the page report of PAGE (or its results as JSON)",
                                        [report, &analysis](const CliContext& context) {
                                            return runReport(*report, analysis, context);
                                        });
    command.add_option("PAGE", report->page, "the page to analyse; - reads standard input")->required();
    command.add_option("--format", report->format, "text (the report), json or json-v1")
        ->check(CLI::IsMember({"text", "json", "json-v1"}))
        ->type_name("FORMAT");
    addAnalysisOptions(command, analysis);
}

} // namespace keyloom::cli
