/*
 * Wires the command objects to one shared state and front end, and runs the program's start and
 * end. start() sets defaults, lays the preferences file over them, then loads the default
 * dictionary those preferences name; end() writes the preferences back. The state's own methods
 * measure fields, fill them from the last scan and remember the settings of that scan, so that a
 * later change of options can be noticed. Failed writes are reported through the platform.
 */
#include "shell/Application.h"
#include "text/Conversion.h"
#include "text/Detection.h"

#include "base/ByteText.h"
#include "shell/AboutText.h"
#include "shell/Messages.h"
#include "shell/Preferences.h"

namespace keyloom::shell {

bool Frontend::writeOrReport(const std::string& path, std::string_view bytes) const
{
    if (writer.write(path, bytes))
        return true;
    platform.tell(messages::kWriteError);
    return false;
}

std::size_t ApplicationState::fieldLength(std::string_view text) const
{
    if (!flags.unicodeWords)
        return text.size();
    // Bytes are converted to UTF-8 from the page's encoding first, so a character of several bytes
    // counts once.
    return text::countCharacters(text::toUtf8(text, text::analysisEncoding(status.pageEncoding(), true)));
}

void ApplicationState::setMetaFieldsFromScan(const text::Encoding& pageEncoding)
{
    std::array<std::string, 13> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = shown.analysis().metaTags.entries[i].value;
    // Both field sets are filled from the analysis in shown, so the page must have been scanned
    // before this call.
    fields.classic().fillFromPage(values, shown.analysis().keywords.keywordTexts(),
                                  flags.separateKeywordsWithCommaSpace);
    fields.head().fillFromPage(shown.analysis().cache.text(), pageEncoding);
}

void ApplicationState::rememberScanSettings()
{
    // An empty page has no scan to compare with, so earlier settings are dropped rather than kept.
    if (shown.analysis().cache.length() > 0)
        shown.rememberScan(ScanSettings(flags, minMatchesText, additionalKeywords));
    else
        shown.forgetScan();
}

bool ApplicationState::optionsChangedSinceScan() const
{
    return shown.scannedOtherwiseThan(ScanSettings(flags, minMatchesText, additionalKeywords));
}

// Members are built in the order the class declares them: m_state and m_frontend come before the
// command objects that hold on to them, and m_commands, which refers to those objects, comes after
// them.
Application::Application(base::Platform& platform, PageEditor& editor, ProgramPaths paths, WorkRunner& work)
    : m_frontend{platform, editor, work, std::move(paths), {}}, m_pages(m_state, m_frontend),
      m_metaFields(m_state, m_frontend), m_filterPage(m_state.filters, m_state.dictionaryNamed, m_state.flags, platform,
                                                      m_frontend.writer, m_frontend.paths.standardDictionaryFile()),
      m_options(m_state),
      m_results(m_state, m_frontend), m_commands{m_pages, m_metaFields, m_filterPage, m_options, m_results}
{
}

Application::Application(base::Platform& platform, PageEditor& editor, ProgramPaths paths)
    : Application(platform, editor, std::move(paths), m_directWork)
{
}

void Application::start()
{
    base::OptionFlags& flags = m_state.flags;
    m_state.shown.setFileName("");
    m_state.additionalKeywords.clear();
    flags.defaultDictionaryFile.clear();
    m_state.shown.analysis().metaTags.resetEntries();
    m_state.filters.loadStandard(m_frontend.paths.standardDictionaryFile());
    // Defaults must be set before the preferences are loaded, or they would overwrite the user's
    // choices.
    flags.setDefaults();
    flags.wordDelimiters = base::defaultWordDelimiters();
    m_state.search.reset();

    // A missing or unreadable preferences file leaves the defaults in force.
    if (!m_frontend.paths.preferencesFile.empty())
        loadPreferences(m_frontend.paths.preferencesFile, flags, m_state.quickLoad);
    m_state.quickLoad.showInMenu(m_state.quickLoadMenu);

    const std::int16_t count = flags.minimumKeywordMatches;
    // The entries start at 1, so a count of 5 takes index 4; a count outside 1 to 99 leaves the
    // text blank.
    m_state.minMatchesText =
        (count >= 1 && count <= 99) ? base::minimumMatchesEntries()[static_cast<std::size_t>(count - 1)] : "";

    ++m_state.dropDownsGeneration;
    // A copy, because loadDefault is also handed the flag itself, and the name must survive that
    // call to be put back below.
    const std::string dictionary = flags.defaultDictionaryFile;
    // Catches a path that exists but is no regular file, such as a folder. A missing file goes on
    // to loadDefault.
    if (!dictionary.empty() && base::fileExists(dictionary) && !base::isRegularFile(dictionary)) {
        m_frontend.platform.tell(messages::defaultDictionarySkipped(dictionary));
        m_state.filters.loadDefault("", flags.defaultDictionaryFile);
        flags.defaultDictionaryFile = dictionary; // kept: the user may mount or fix it later
        return;
    }
    m_state.filters.loadDefault(dictionary, flags.defaultDictionaryFile);
}

bool Application::end()
{
    // Without a preferences path there is nothing to save, which counts as success.
    if (m_frontend.paths.preferencesFile.empty())
        return true;
    if (savePreferences(m_frontend.paths.preferencesFile, m_state.flags, m_state.quickLoad, m_frontend.writer))
        return true;
    m_frontend.platform.tell(messages::kWriteError);
    return false;
}

void Application::showDocs()
{
    const std::string guide = m_frontend.paths.documentationFile();
    if (base::fileExists(guide))
        m_frontend.platform.openDocument(guide);
    else
        m_frontend.platform.tell(messages::guideMissing(guide));
}

void Application::openUpdatesPage() { m_frontend.platform.openDocument(kWebAddress); }

} // namespace keyloom::shell
