#include "CliRunner.h"

#include "CliOptions.h"
#include "HeadlessPlatform.h"
#include "ReportJson.h"

#include "base/FileIO.h"
#include "metatags/MetaFields.h"
#include "shell/Application.h"
#include "shell/Messages.h"
#include "shell/PageEditor.h"

#include <cstdlib>

namespace keyloom::cli {

namespace {

// Applies one setting the way the window's control would.
bool applySetting(shell::Application& app, const SettingOption& setting, std::ostream& err)
{
    using Kind = SettingOption::Kind;
    switch (setting.kind) {
    case Kind::Dictionary:
        if (!app.loadDictionary(setting.value)) {
            err << shell::messages::kReadError << ": " << setting.value << '\n';
            return false;
        }
        return true;
    case Kind::Keywords:
        app.Users_METATAGS_TextBox_Change(setting.value);
        return true;
    case Kind::IncludeWordCount:
        app.checkBoxClicked("PageReport_Export_WordCount_CheckBox", true);
        return true;
    case Kind::MinMatches:
        app.checkBoxClicked("KeyWords_MinKeyWordMatches_Option", true);
        app.KeyWords_MinKeyWordMatches_DropDown_Change(
            base::minimumMatchesEntries()[static_cast<std::size_t>(std::stoi(setting.value) - 1)]);
        return true;
    case Kind::Delimiters:
        app.HtmlDecodePref_WordDecodeStopCHR_TextBox_Change(setting.value);
        return true;
    case Kind::MetaTitle:
        app.checks().TagsOption_USE_META_TITLE = true;
        return true;
    case Kind::Set:
        *base::findFlagByName(app.flags(), setting.value) = setting.flagValue ? 1 : 0;
        return true;
    }
    return true;
}

int rebuild(shell::Application& app, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    for (const auto& [name, value] : options.fields)
        app.MetaTag_TextBox_Change(metatags::fieldIndex(name), value);

    if (options.output) {
        switch (app.HTML_ENCODE_Document(*options.output, 0)) {
        case shell::Application::EncodeResult::Written:
        case shell::Application::EncodeResult::NothingToDo:
            return kDone;
        case shell::Application::EncodeResult::Declined:
            return kStructureError;
        case shell::Application::EncodeResult::WriteFailed:
            err << "  (" << *options.output << ")\n";
            return kFileError;
        }
    }
    const std::optional<std::string> page = app.encodedPage(0);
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
        out << "keyloom-cli V1.62\n";
        return kDone;
    }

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
    app.Init_Programs_Defaults();
    for (const SettingOption& setting : options.settings)
        if (!applySetting(app, setting, err))
            return kFileError;

    const std::int64_t length = app.loadAndScan(options.page, 1);
    if (length < 0)
        return kFileError;
    if (length == 0)
        return kDone;

    if (options.command == CliOptions::Command::Rebuild)
        return rebuild(app, options, out, err);
    if (options.json)
        out << reportJson(app) << '\n';
    else
        out << app.outputs().report;
    out.flush();
    return out ? kDone : kFileError;
}

} // namespace keyloom::cli
