/*
 * Runs a command's work in an application that has no window. Both entry points check the
 * preferences file, build the application on a HeadlessPlatform, start it, and apply the settings
 * in order inside app.run(). withSettings then calls the work after run() has returned, with the
 * configured application alone; analysePage also loads and scans one page and calls the work
 * inside run(), while the commands are at hand. The lambdas report through a captured status,
 * which starts as kDone and turns to kFileError at the first failure.
 */
#include "PageSession.h"

#include "ArgumentText.h"
#include "FileProblem.h"
#include "HeadlessPlatform.h"
#include "OutputFile.h"
#include "StandardInputPage.h"

#include "base/FileIO.h"
#include "base/OptionFlags.h"
#include "shell/Messages.h"
#include "shell/PageEditor.h"
#include "text/Detection.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace keyloom::cli {

namespace {

// Large pages are mapped, not read: main() guards against a page file cut
// short while it is mapped.
constexpr base::PageReading kPageReading = base::PageReading::MapLargeFiles;

// Tells the settings that carry free text from the rest: analysePage converts these to the page's
// encoding and applies them last.
bool isPageText(const SettingOption& setting)
{
    return setting.kind == SettingOption::Kind::Keywords || setting.kind == SettingOption::Kind::Delimiters;
}

// The encoding the page's texts will be held in, from its bytes (read into
// `bytes`, for the load to take) and the settings in force: what command-line
// text is converted to.
text::Encoding pageTextEncoding(std::string_view bytes, const shell::Application& app)
{
    // Both the chosen character set and the unicodeWords flag shape the result, so it is right
    // only once the settings that change them have been applied.
    const text::Detection detection = text::pageEncoding(bytes, app.flags().pageEncoding);
    return text::analysisEncoding(detection.encoding, app.flags().unicodeWords);
}

text::Encoding pageTextEncoding(const std::string& path, const shell::Application& app,
                                std::optional<base::LoadedBytes>& bytes)
{
    // The bytes go back to the caller so that the load need not read the file again. If reading
    // fails, the encoding is worked out from empty text and `bytes` stays empty.
    bytes = base::readPageFile(path, kPageReading);
    return pageTextEncoding(bytes ? bytes->view() : std::string_view(), app);
}

// Only regular files are read: a FIFO or a device would block or never end.
bool isRegularFile(const std::string& path)
{
    // With an error code given, a missing or unreachable path yields false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool readableFile(const std::string& path, std::ostream& err)
{
    // The order matters: the type is tested before the file is opened, since opening a FIFO could
    // block. The content is read only to prove that it can be, then dropped.
    if (isRegularFile(path) && base::readWholeFile(path))
        return true;
    err << shell::messages::kReadError << ": " << path << ": " << readProblem(path) << '\n';
    return false;
}

// Applies one setting the way the window's control would.
bool applySetting(shell::Commands& commands, const SettingOption& setting, std::ostream& err)
{
    using Kind = SettingOption::Kind;
    shell::OptionCommands& options = commands.options;
    switch (setting.kind) {
    case Kind::Dictionary:
        if (!isRegularFile(setting.value) || !commands.filterPage.loadDictionaryFile(setting.value)) {
            err << shell::messages::kReadError << ": " << setting.value << ": " << readProblem(setting.value) << '\n';
            return false;
        }
        return true;
    case Kind::Keywords:
        options.setUserKeywords(setting.value);
        return true;
    case Kind::IncludeWordCount:
        options.setFlag(&base::OptionFlags::reportWordCount, true);
        return true;
    case Kind::MinMatches:
        // The value must already be a whole number from 1 up to the number of entries, as it is
        // not checked here: "3" selects the entry at index 2.
        options.setFlag(&base::OptionFlags::removeRareKeywords, true);
        options.setMinMatchesText(
            base::minimumMatchesEntries()[static_cast<std::size_t>(std::stoi(setting.value) - 1)]);
        return true;
    case Kind::Delimiters:
        options.setWordDelimiters(setting.value);
        return true;
    case Kind::MetaTitle:
        options.setCheck(&shell::WindowChecks::includeMetaTitle, true);
        return true;
    case Kind::Set:
        options.setFlag(setting.flag, setting.flagValue);
        return true;
    }
    return true;
}

void warnWhenStandardDictionaryMissing(const shell::Application& app, const AnalysisOptions& options, std::ostream& err)
{
    // A dictionary named in the settings replaces the need for the standard one, so its absence is
    // not worth a warning.
    for (const SettingOption& setting : options.settings)
        if (setting.kind == SettingOption::Kind::Dictionary)
            return;
    const std::string standard = app.paths().standardDictionaryFile();
    if (!app.defaultDictionaryName().empty() || std::filesystem::is_regular_file(standard))
        return;
    err << "keyloom-cli: warning: the standard dictionary " << standard << " is missing (" << readProblem(standard)
        << "): words are not filtered; give --dictionary FILE or install it again\n";
}

} // namespace

int withSettings(const AnalysisOptions& options, const CliContext& context,
                 const std::function<int(const shell::Application& app)>& work)
{
    shell::ProgramPaths paths = shell::ProgramPaths::withoutPreferences(context.programFolder);
    paths.preferencesFile = options.prefsFile;
    // Tested before the application is built, so a named preferences file that cannot be read ends
    // the command instead of letting it run with other settings.
    if (!options.prefsFile.empty() && !readableFile(options.prefsFile, context.err))
        return kFileError;
    HeadlessPlatform platform(context.err, false);
    shell::UneditedPageEditor editor;
    shell::Application app(platform, editor, paths);
    app.start();
    warnWhenStandardDictionaryMissing(app, options, context.err);
    int status = kDone;
    app.run([&](shell::Commands& commands) {
        // Every page of the run is read in the chosen character set, as one page alone is.
        commands.options.setPageEncoding(options.encoding);
        // No page is known yet, so text settings are applied as they were typed, without
        // conversion. The first failure ends the loop and keeps the work from running.
        for (const SettingOption& setting : options.settings)
            if (!applySetting(commands, setting, context.err)) {
                status = kFileError;
                return;
            }
    });
    return status == kDone ? work(app) : status;
}

int analysePage(const AnalysisOptions& options, const std::string& page, const CliContext& context, bool force,
                const ScannedPageWork& work)
{
    shell::ProgramPaths paths = shell::ProgramPaths::withoutPreferences(context.programFolder);
    paths.preferencesFile = options.prefsFile;
    if (!options.prefsFile.empty() && !readableFile(options.prefsFile, context.err))
        return kFileError;
    if (stoppedRewriteReported(page, context.err))
        return kFileError;

    HeadlessPlatform platform(context.err, force);
    shell::UneditedPageEditor editor;
    shell::Application app(platform, editor, paths);
    app.start();
    app.setAuditEveryScan(false);
    app.setPageReading(kPageReading);
    warnWhenStandardDictionaryMissing(app, options, context.err);
    int status = kDone;
    // Standard input can be read only once, so this one object supplies the bytes both for finding
    // the encoding and for the load.
    std::optional<StandardInputPage> input;
    std::optional<base::LoadedBytes> readBytes; // the page, when reading it told its text encoding
    if (page == "-")
        input.emplace(context.in);
    app.run([&](shell::Commands& commands) {
        commands.options.setPageEncoding(options.encoding);
        // Text settings last, once the flags that decide the page's text encoding are in force.
        for (const bool pageText : {false, true}) {
            // Found at the first text setting and reused for the others; a run without text
            // settings does not read the page ahead of its load.
            std::optional<text::Encoding> encoding;
            // A copy, because the value is rewritten below while `options` has to stay as given
            // for other pages.
            for (SettingOption setting : options.settings) {
                if (isPageText(setting) != pageText)
                    continue;
                if (pageText) {
                    if (!encoding)
                        encoding =
                            input ? pageTextEncoding(input->bytes(), app) : pageTextEncoding(page, app, readBytes);
                    setting.value = argumentInPageEncoding(setting.value, *encoding);
                }
                if (!applySetting(commands, setting, context.err)) {
                    status = kFileError;
                    return;
                }
            }
        }
        // From here on, a read error shown by the platform names the page. Failed dictionaries
        // come earlier and print their own path.
        platform.setReading(page);
        if (page != "-" && !isRegularFile(page)) {
            // Going through the platform adds the path and the system's reason to the text,
            // because it is exactly kReadError.
            platform.messageBox(shell::messages::kReadError, base::Buttons::Ok, base::Icon::None, "");
            status = kFileError;
            return;
        }
        std::int64_t length = 0;
        // There are three sources: standard input, the bytes already read to find the encoding,
        // which are moved into the load, or the file itself when nothing was read before.
        if (page == "-")
            length = input->load(commands.pages, context.err);
        else if (readBytes)
            length = commands.pages.loadAndScanPage(page, shell::PageCommands::QuickLoad::Keep, std::move(*readBytes));
        else
            length = commands.pages.loadAndScanPage(page, shell::PageCommands::QuickLoad::Keep);
        // A negative length is a failed load. Zero is an empty page, which gets a warning but
        // leaves the status at kDone, and the work is not called. Only a page with content reaches
        // the work, whose result becomes the exit status.
        if (length < 0)
            status = kFileError;
        else if (length == 0)
            context.err << "keyloom-cli: warning: " << page << " is empty: nothing to scan, no output\n";
        else
            status = work(app, commands, platform);
    });
    return status;
}

} // namespace keyloom::cli
