/*
 * Rebuilds the head tags of a page from its fields and sends the result to a file, to standard
 * output, or into a diff or dry-run message. Option combinations are refused during parsing,
 * before a page is read. For a single page, analysePage supplies the analysed application and
 * writeRebuilt sets the fields, checks the target, and then either previews or writes. With
 * --from-csv the pages and fields come from a table instead, and rebuildFromCsv does the work.
 * RebuildOptions is shared by the parser hooks and the action.
 */
#include "commands/Commands.h"

#include "NearestName.h"
#include "OutputFile.h"
#include "PageSession.h"
#include "RebuildFromCsv.h"

#include "base/FileIO.h"
#include "base/LineDiff.h"
#include "headtags/HeadFields.h"
#include "metatags/FieldTable.h"
#include "metatags/MetaFields.h"
#include "metatags/MetaTagListFile.h"
#include "shell/Messages.h"
#include "shell/OptionCommands.h"

#include <memory>
#include <optional>

namespace keyloom::cli {

namespace {

struct RebuildOptions {
    std::string page;
    // Unset means standard output; an empty name is refused, so the empty string can stand for
    // standard output in targetOf.
    std::optional<std::string> output;
    bool force = false;
    std::optional<std::string> fromCsv;
    std::vector<metatags::FieldText> fields; // value in UTF-8, as typed
    bool diff = false;
    bool dryRun = false;
    bool inPlace = false;
    bool keepKeywords = false;
    std::optional<std::string> backupSuffix; // set: keep the old file as its name + this
    std::string backupText;                  // what the command line gave, read through backupSuffix
};

constexpr std::string_view kDefaultBackupSuffix = ".bak";

// Where the rebuilt page goes: a file, or standard output ("").
std::string targetOf(const RebuildOptions& options)
{
    // --in-place and --output are refused together, so the order of these two tests hides no
    // choice of the user's.
    if (options.inPlace)
        return options.page;
    return options.output.value_or("");
}

// Combinations that cannot mean anything are refused before the page is read.
void checkCombinations(const RebuildOptions& options)
{
    // The table names its own pages, so the single-page rules below do not apply: --backup, for
    // one, is allowed here without --in-place or --output. The early return keeps those rules from
    // running.
    if (options.fromCsv) {
        if (options.output || options.inPlace)
            throw CLI::ValidationError("--from-csv", "writes every page over itself; give no --output or --in-place");
        if (!options.fields.empty())
            throw CLI::ValidationError("--from-csv", "takes the fields from the table's columns; give no --field");
        // An empty suffix would make the backup's name the same as the page's own.
        if (options.backupSuffix && options.backupSuffix->empty())
            throw CLI::ValidationError("--backup", "needs a suffix, as in --backup=.orig");
        return;
    }
    if (options.output && options.output->empty())
        throw CLI::ValidationError("--output", "needs a file name; leave --output out to write to standard output");
    if (options.inPlace && options.output)
        throw CLI::ValidationError("--in-place", "writes over PAGE; it cannot go with --output");
    // Standard input has no file that could be written over.
    if (options.inPlace && options.page == "-")
        throw CLI::ValidationError("--in-place", "needs a PAGE file, not standard input");
    // An empty target is standard output, where no old file exists to keep. This test comes before
    // the one for an empty suffix, so a --backup without a target is reported as such whatever its
    // suffix.
    if (options.backupSuffix && targetOf(options).empty())
        throw CLI::ValidationError("--backup", "keeps the file written over; use it with --in-place or --output");
    if (options.backupSuffix && options.backupSuffix->empty())
        throw CLI::ValidationError("--backup", "needs a suffix, as in --backup=.orig");
}

// Plain digits: scripts read this line.
std::string byteCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// The file about to be written over, kept under its name with the suffix.
bool keepBackup(const std::string& target, const std::string& suffix, const CliContext& context)
{
    if (!base::fileExists(target))
        return true; // nothing to keep yet
    const std::optional<std::string> old = base::readWholeFile(target);
    const std::string backup = target + suffix;
    if (old && base::FileWriter{}.write(backup, *old))
        return true;
    // If the old content was read, the failure was in writing the backup and that name is shown;
    // otherwise the target itself could not be read.
    context.err << "keyloom-cli: " << (old ? shell::messages::kWriteError : shell::messages::kReadError) << ": "
                << (old ? backup : target) << "; nothing was written\n";
    return false;
}

// Candidates for the near-name suggestion given with an unknown field.
std::vector<std::string> fieldNames()
{
    std::vector<std::string> names;
    for (const metatags::Field& field : metatags::fieldTable())
        names.emplace_back(field.name);
    return names;
}

// "canonical, og:title, ..., charset"
std::string headFieldNames()
{
    std::string names;
    // Only head tags are spelled out in the help of --field; the META names are left to the fields
    // command.
    for (const metatags::Field& field : metatags::fieldTable())
        if (field.id.group == metatags::FieldGroup::Head)
            names += (names.empty() ? "" : ", ") + std::string(field.name);
    return names;
}

metatags::FieldText parseField(const std::string& text)
{
    // Splits at the first equals sign, so description=a=b sets description to a=b. Without a sign,
    // substr takes the whole text as the name.
    const std::size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    const std::optional<metatags::FieldId> field = metatags::fieldNamed(name);
    // The name is judged before the missing sign, so a misspelt name without a value is reported
    // as unknown, with a suggestion.
    if (!field)
        throw CLI::ValidationError("--field", "unknown field: " + name + suggestion(name, fieldNames()) +
                                                  "; 'keyloom-cli fields' lists them");
    if (equals == std::string::npos)
        throw CLI::ValidationError("--field", "takes NAME=VALUE, as in --field " + name + "=TEXT");
    // An empty text after the sign is valid and is passed on; it asks for the tag to be removed.
    return {*field, text.substr(equals + 1)};
}

// Applies the fields to an analysed page and then delivers it. Reports through the exit status:
// kStructureError when no rebuilt page comes back, kFileError when reading, writing or the output
// stream fails.
int writeRebuilt(shell::Application& app, shell::Commands& commands, HeadlessPlatform& platform,
                 const RebuildOptions& options, const CliContext& context)
{
    // The page's own keywords go in first, so that a --field for keywords, typed on the next step,
    // has the last word.
    if (options.keepKeywords)
        commands.metaFields.setFieldText(metatags::fieldIndex("keywords"), app.page().metaTags.valueOf("keywords"));
    commands.metaFields.typeFieldTexts(options.fields); // the terminal's UTF-8
    // Read after the fields are set, so the edits include what --field just changed. Notes go to
    // the error stream and leave the exit status alone.
    const headtags::HeadEdits edits = app.headFields().edits();
    for (std::size_t field = 0; field < edits.size(); ++field)
        if (edits[field])
            if (const std::string note = app.headFields().noteFor(field); !note.empty())
                context.err << "keyloom-cli: " << note << '\n';

    const std::string target = targetOf(options);
    // Applies to a target other than the page itself. It stands before the preview branch, so a
    // diff or dry run ends with the same status as the real write would.
    if (target != options.page && stoppedRewriteReported(target, context.err))
        return kFileError;
    if (options.diff || options.dryRun) {
        // Copied before the rebuild is asked for, so the diff and the no-change test compare with
        // the page's text as it was at this point.
        const std::string before(app.page().cache.text());
        const std::optional<std::string> page = commands.pages.rebuiltPage();
        if (!page)
            return kStructureError;
        // With both options the diff comes first and the dry-run line after it; either one alone
        // is enough to keep the write below from being reached.
        if (options.diff) {
            const std::string name = options.page == "-" ? "standard input" : options.page;
            context.out << base::LineDiff(before, *page).unified(name, name + " (rebuilt)");
        }
        if (options.dryRun) {
            context.out << "keyloom-cli: would write " << byteCount(page->size()) << " to "
                        << (target.empty() ? "standard output" : target);
            // The same existence test as in keepBackup, so a backup is announced only where one
            // would be made.
            if (options.backupSuffix && base::fileExists(target))
                context.out << ", keeping the old file as " << target << *options.backupSuffix;
            context.out << (before == *page ? " (no change)\n" : "\n");
        }
        context.out.flush();
        return context.out ? kDone : kFileError;
    }

    using Result = shell::PageCommands::RebuildResult;
    // The window's backup preference (from --prefs) does not apply here: --backup says it.
    commands.options.setFlag(&base::OptionFlags::keepBackupWhenSaving, false);
    if (!target.empty()) {
        // The copy has to be made before the target is written, while the old content is still
        // there; if it fails, the write does not happen.
        if (options.backupSuffix && !keepBackup(target, *options.backupSuffix, context))
            return kFileError;
        platform.setWriting(target);
        // NothingToDo counts as success. A declined or cancelled write shares the status of a
        // failed structure check.
        switch (commands.pages.writeRebuiltPage(target)) {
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
    // Written unformatted and by length, so the page's bytes go to the stream as they are, with no
    // line end added.
    context.out.write(page->data(), static_cast<std::streamsize>(page->size()));
    context.out.flush();
    return context.out ? kDone : kFileError;
}

} // namespace

void registerRebuildCommand(CommandLine& line)
{
    // The bindings and hooks below refer into this object after the function returns, so each
    // lambda holds its own share of it.
    auto rebuild = std::make_shared<RebuildOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command = line.addCommand(
        "rebuild", "write PAGE with its head tags rebuilt from the fields",
        [rebuild, &analysis](const CliContext& context) {
            if (rebuild->fromCsv)
                return rebuildFromCsv(
                    analysis, *rebuild->fromCsv,
                    {rebuild->force, rebuild->dryRun, rebuild->diff, rebuild->keepKeywords, rebuild->backupSuffix},
                    context);
            return analysePage(analysis, rebuild->page, context, rebuild->force,
                               [&](shell::Application& app, shell::Commands& commands, HeadlessPlatform& platform) {
                                   return writeRebuilt(app, commands, platform, *rebuild, context);
                               });
        });
    command.add_option("PAGE", rebuild->page, "the page to rebuild; - reads standard input")->type_name("");
    command
        .add_option("--from-csv", rebuild->fromCsv,
                    "rebuild in place every page of FILE's column \"file\" with the fields of its row "
                    "(one column a field name); --diff, --dry-run, --backup and --keep-keywords apply to each")
        ->type_name("FILE");
    // PAGE is not marked required because --from-csv takes its place; exactly one of the two has
    // to be given.
    command.callback([rebuild] {
        if (rebuild->page.empty() && !rebuild->fromCsv)
            throw CLI::RequiredError("PAGE");
        if (!rebuild->page.empty() && rebuild->fromCsv)
            throw CLI::ValidationError("--from-csv", "takes its pages from the table; give no PAGE");
    });
    // The function runs at each occurrence as it is parsed, so a repeated --field adds one entry
    // after another in the order typed, and a bad name stops the parse there.
    command
        .add_option_function<std::string>(
            "--field", [rebuild](const std::string& text) { rebuild->fields.push_back(parseField(text)); },
            "set the field of META name NAME, or a head tag: " + headFieldNames() +
                " (an empty VALUE removes the tag); 'keyloom-cli fields' lists them")
        ->type_name("NAME=VALUE")
        ->trigger_on_parse();
    command.add_option("--output", rebuild->output, "write the page to FILE instead of standard output")
        ->type_name("FILE");
    command.add_flag("--force", rebuild->force, "write even when the page's structure check fails");
    command.add_flag("--in-place", rebuild->inPlace, "write the rebuilt page over PAGE");
    // A flag with an optional "=SUFFIX": it never takes the next argument as its suffix.
    command
        .add_flag("--backup{" + std::string(kDefaultBackupSuffix) + "}", rebuild->backupText,
                  "before writing over a file, keep it as its name plus SUFFIX (.bak when none is given)")
        ->type_name("[=SUFFIX]")
        ->each([rebuild](const std::string& suffix) { rebuild->backupSuffix = suffix; });
    command.add_flag("--diff", rebuild->diff, "print a unified diff of PAGE before and after; writes nothing");
    command.add_flag("--dry-run", rebuild->dryRun, "do everything but the write, and say what would be written where");
    command.add_flag("--keep-keywords", rebuild->keepKeywords,
                     "keep the keywords the page has instead of the keyword list found by the scan");
    addAnalysisOptions(command, analysis);
    // Runs when this command's arguments are complete, with the option values already stored, so
    // the rules see the final combination and not the order of typing.
    command.parse_complete_callback([rebuild] { checkCombinations(*rebuild); });
    command.footer("The fields hold what the scan found (the keywords field the processed keyword list) until a\n"
                   "--field sets one, or --keep-keywords keeps the page's own keywords; the block of title and\n"
                   "META tags is written right after <head>, or after a META tag declaring the encoding.\n"
                   "Exit status 3 when the page's structure check fails; --force writes it anyway.\n"
                   "Examples:\n"
                   "  keyloom-cli rebuild page.html --field description='Oak tables' --output new.html\n"
                   "  keyloom-cli rebuild page.html --field description='Oak tables' --diff\n"
                   "  keyloom-cli rebuild page.html --keep-keywords --in-place --backup=.orig\n"
                   "  keyloom-cli rebuild --keywords 'oak, chairs' --force - < old.html > new.html\n"
                   "  keyloom-cli rebuild --from-csv fields.csv --dry-run");
}

} // namespace keyloom::cli
