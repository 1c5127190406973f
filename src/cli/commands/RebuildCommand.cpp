#include "commands/Commands.h"

#include "ArgumentText.h"
#include "NearestName.h"
#include "PageSession.h"
#include "RebuildFromCsv.h"

#include "metatags/MetaFields.h"
#include "text/Detection.h"

#include <memory>
#include <optional>

namespace keyloom::cli {

namespace {

struct RebuildOptions {
    std::string page;
    std::optional<std::string> output;
    bool force = false;
    std::optional<std::string> fromCsv;
    bool dryRun = false;
    std::vector<std::pair<std::string, std::string>> fields; // META name, value
};

std::vector<std::string> fieldNames()
{
    std::vector<std::string> names;
    for (const metatags::FieldInfo& field : metatags::fieldInfo())
        names.emplace_back(field.name);
    return names;
}

std::pair<std::string, std::string> parseField(const std::string& text)
{
    const std::size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    if (metatags::fieldIndex(name) < 0)
        throw CLI::ValidationError("--field", "unknown field: " + name + suggestion(name, fieldNames()) +
                                                  "; 'keyloom-cli fields' lists them");
    if (equals == std::string::npos)
        throw CLI::ValidationError("--field", "takes NAME=VALUE, as in --field " + name + "=TEXT");
    return {name, text.substr(equals + 1)};
}

int writeRebuilt(const shell::Application& app, shell::Commands& commands, HeadlessPlatform& platform,
                 const RebuildOptions& options, const CliContext& context)
{
    const text::Encoding encoding =
        text::analysisEncoding(app.pageStatus().encoding.encoding, app.flags().unicodeWords == 1);
    for (const auto& [name, value] : options.fields)
        commands.metaFields.setFieldText(metatags::fieldIndex(name), argumentInPageEncoding(value, encoding));

    using Result = shell::PageCommands::RebuildResult;
    if (options.output) {
        platform.setWriting(*options.output);
        switch (commands.pages.writeRebuiltPage(*options.output)) {
        case Result::Written:
        case Result::NothingToDo:
            return kDone;
        case Result::Declined:
        case Result::Cancelled:
            return kStructureError;
        case Result::WriteFailed:
            return kFileError;
        }
    }
    const std::optional<std::string> page = commands.pages.rebuiltPage();
    if (!page)
        return kStructureError;
    context.out.write(page->data(), static_cast<std::streamsize>(page->size()));
    context.out.flush();
    return context.out ? kDone : kFileError;
}

} // namespace

void registerRebuildCommand(CommandLine& line)
{
    auto rebuild = std::make_shared<RebuildOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command = line.addCommand(
        "rebuild", "write PAGE with its head tags rebuilt from the fields",
        [rebuild, &analysis](const CliContext& context) {
            if (rebuild->fromCsv)
                return rebuildFromCsv(analysis, *rebuild->fromCsv, rebuild->force, rebuild->dryRun, context);
            return analysePage(analysis, rebuild->page, context, rebuild->force,
                               [&](shell::Application& app, shell::Commands& commands, HeadlessPlatform& platform) {
                                   return writeRebuilt(app, commands, platform, *rebuild, context);
                               });
        });
    command.add_option("PAGE", rebuild->page, "the page to rebuild; - reads standard input")->type_name("");
    command
        .add_option("--from-csv", rebuild->fromCsv,
                    "rebuild in place every page of FILE's column \"file\" with the fields of its row "
                    "(one column a field name)")
        ->type_name("FILE");
    command.add_flag("--dry-run", rebuild->dryRun,
                     "--from-csv: check every page and list what would change; write nothing");
    command.callback([rebuild] {
        if (rebuild->page.empty() && !rebuild->fromCsv)
            throw CLI::RequiredError("PAGE");
        if (!rebuild->page.empty() && rebuild->fromCsv)
            throw CLI::ValidationError("--from-csv", "takes its pages from the table; give no PAGE");
    });
    command
        .add_option_function<std::string>(
            "--field", [rebuild](const std::string& text) { rebuild->fields.push_back(parseField(text)); },
            "set the field of META name NAME; 'keyloom-cli fields' lists them")
        ->type_name("NAME=VALUE")
        ->trigger_on_parse();
    command.add_option("--output", rebuild->output, "write the page to FILE instead of standard output")
        ->type_name("FILE");
    command.add_flag("--force", rebuild->force, "write even when the page's structure check fails");
    addAnalysisOptions(command, analysis);
    command.footer("The fields hold what the scan found (the keywords field the processed keyword list) until a\n"
                   "--field sets one; the block of title and META tags is written right after <head>.\n"
                   "Exit status 3 when the page's structure check fails; --force writes it anyway.\n"
                   "Examples:\n"
                   "  keyloom-cli rebuild page.html --field description='Oak tables' --output new.html\n"
                   "  keyloom-cli rebuild --keywords 'oak, chairs' --force - < old.html > new.html\n"
                   "  keyloom-cli rebuild --from-csv fields.csv --dry-run");
}

} // namespace keyloom::cli
