#include "PageSession.h"

#include "HeadlessPlatform.h"

#include "base/FileIO.h"
#include "base/OptionFlags.h"
#include "shell/Messages.h"
#include "shell/PageEditor.h"

#include <cstdlib>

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

} // namespace

int analysePage(const AnalysisOptions& options, const std::string& page, const CliContext& context, bool force,
                const ScannedPageWork& work)
{
    shell::ProgramPaths paths = shell::ProgramPaths::forProgramFolder(context.programFolder,
                                                                      std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    paths.preferencesFile = options.prefsFile;
    if (!options.prefsFile.empty() && !base::readWholeFile(options.prefsFile)) {
        context.err << shell::messages::kReadError << ": " << options.prefsFile << '\n';
        return kFileError;
    }

    HeadlessPlatform platform(context.err, force);
    shell::StringPageEditor editor;
    shell::Application app(platform, editor, paths);
    app.start();
    int status = kDone;
    app.run([&](shell::Commands& commands) {
        for (const SettingOption& setting : options.settings)
            if (!applySetting(commands, setting, context.err)) {
                status = kFileError;
                return;
            }
        const std::int64_t length = commands.pages.loadAndScanPage(page, shell::PageCommands::QuickLoad::Keep);
        if (length < 0)
            status = kFileError;
        else if (length > 0)
            status = work(app, commands);
    });
    return status;
}

} // namespace keyloom::cli
