#include "CliRunner.h"

#include "CliOptions.h"
#include "HeadlessPlatform.h"
#include "ReportJson.h"
#include "SiteRun.h"

#include "base/FileIO.h"
#include "keyloom/Version.h"
#include "metatags/MetaFields.h"
#include "shell/Application.h"
#include "shell/Messages.h"
#include "shell/PageEditor.h"

#include <cstdlib>
#include <iostream>

namespace keyloom::cli {

namespace {

// Applies one setting the way the window's control would.
bool applySetting(shell::Commands& commands, const SettingOption& setting, std::ostream& err)
{
    using Kind = SettingOption::Kind;
    shell::OptionCommands& options = commands.options;
    switch (setting.kind) {
    case Kind::Dictionary:
        if (!commands.filterPage.loadDictionaryFile(setting.value)) {
            err << shell::messages::kReadError << ": " << setting.value << '\n';
            return false;
        }
        return true;
    case Kind::Keywords:
        options.setUserKeywords(setting.value);
        return true;
    case Kind::IncludeWordCount:
        options.setCheckBox("PageReport_Export_WordCount_CheckBox", true);
        return true;
    case Kind::MinMatches:
        options.setCheckBox("KeyWords_MinKeyWordMatches_Option", true);
        options.setMinMatchesText(
            base::minimumMatchesEntries()[static_cast<std::size_t>(std::stoi(setting.value) - 1)]);
        return true;
    case Kind::Delimiters:
        options.setWordDelimiters(setting.value);
        return true;
    case Kind::MetaTitle:
        options.setCheckBox("TagsOption_USE_META_TITLE", true);
        return true;
    case Kind::Set:
        options.setFlagByName(setting.value, setting.flagValue);
        return true;
    }
    return true;
}

int rebuild(shell::Commands& commands, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    for (const auto& [name, value] : options.fields)
        commands.metaFields.setFieldText(metatags::fieldIndex(name), value);

    using Result = shell::PageCommands::RebuildResult;
    if (options.output) {
        switch (commands.pages.writeRebuiltPage(*options.output)) {
        case Result::Written:
        case Result::NothingToDo:
            return kDone;
        case Result::Declined:
        case Result::Cancelled:
            return kStructureError;
        case Result::WriteFailed:
            err << "  (" << *options.output << ")\n";
            return kFileError;
        }
    }
    const std::optional<std::string> page = commands.pages.rebuiltPage();
    if (!page)
        return kStructureError;
    out.write(page->data(), static_cast<std::streamsize>(page->size()));
    out.flush();
    return out ? kDone : kFileError;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& programFolder)
{
    std::string problem;
    const std::optional<CliOptions> parsed = parseCliOptions(args, problem);
    if (!parsed) {
        err << "keyloom-cli: " << problem << "\n\n" << usageText();
        return kUsageError;
    }
    const CliOptions& options = *parsed;
    if (options.command == CliOptions::Command::Help) {
        out << usageText();
        return kDone;
    }
    if (options.command == CliOptions::Command::Version) {
        out << "keyloom-cli " << kVersionText << '\n';
        return kDone;
    }

    if (options.command == CliOptions::Command::Merge)
        return runMerge(options, out, err);
    const bool manyPages = wantsManyPages(options);

    shell::ProgramPaths paths =
        shell::ProgramPaths::forProgramFolder(programFolder, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    paths.preferencesFile = options.prefsFile;
    if (!options.prefsFile.empty() && !base::readWholeFile(options.prefsFile)) {
        err << shell::messages::kReadError << ": " << options.prefsFile << '\n';
        return kFileError;
    }

    HeadlessPlatform platform(err, options.force);
    shell::StringPageEditor editor;
    shell::Application app(platform, editor, paths);
    app.start();
    int status = kDone;
    bool scanned = false;
    app.run([&](shell::Commands& commands) {
        for (const SettingOption& setting : options.settings)
            if (!applySetting(commands, setting, err)) {
                status = kFileError;
                return;
            }
        if (manyPages)
            return;
        const std::int64_t length = commands.pages.loadAndScanPage(options.page, shell::PageCommands::QuickLoad::Keep);
        if (length < 0)
            status = kFileError;
        else if (length > 0 && options.command == CliOptions::Command::Rebuild)
            status = rebuild(commands, options, out, err);
        scanned = length > 0;
    });
    if (status == kDone && manyPages)
        return runSiteReport(app, options, out, err, std::cin);
    if (status != kDone || !scanned || options.command == CliOptions::Command::Rebuild)
        return status;
    if (options.json)
        out << reportJson(app) << '\n';
    else
        out << app.outputs().report;
    out.flush();
    return out ? kDone : kFileError;
}

} // namespace keyloom::cli
