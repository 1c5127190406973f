/*
 * Carries out the filter dictionary commands on a dictionary object shared with the caller. Typed
 * text waits in boxText until a resort takes it up. Commands that ask a question or open a file
 * chooser do so first, so a refusal or a cancel returns before anything has changed. Beside the
 * words, the page keeps the name of the current file and a flag telling whether loadDictionaryFile
 * supplied them.
 */
#include "shell/FilterPage.h"

#include "base/ByteText.h"
#include "shell/FileChooser.h"
#include "shell/Messages.h"
#include "shell/Preferences.h"

namespace keyloom::shell {

namespace {

constexpr std::string_view kClearQuestion = "WARNING - Clear Filters ? Are you sure ?";
constexpr std::string_view kOverwriteStandardQuestion =
    "WARNING - Overwrite Keyloom Default Filter Dictionary ? Are you sure ?";
constexpr std::string_view kRestoreQuestion = "WARNING - Restore Filter Dictionary ? Are you sure ?";

} // namespace

// The references are kept, so the objects behind them must outlive this page; a change of
// dictionaryNamed is seen at once by its owner.
FilterPage::FilterPage(words::FilterDictionary& filters, bool& dictionaryNamed, base::OptionFlags& flags,
                       base::Platform& platform, const base::FileWriter& writer, std::string standardDictionaryFile)
    : m_filters(filters), m_dictionaryNamed(dictionaryNamed), m_flags(flags), m_platform(platform), m_writer(writer),
      m_standardFile(std::move(standardDictionaryFile))
{
}

void FilterPage::resort() { m_filters.resort(); }

// "Data/Words.TXT" matches "data/words.txt", but the same file spelled with a leading "./" does
// not.
bool FilterPage::isStandardFile(const std::string& path) const
{
    // Compared without regard to case; the paths themselves are used as given.
    return base::toLowerAscii(path) == base::toLowerAscii(m_standardFile);
}

void FilterPage::setDictionaryText(std::string text) { m_filters.boxText = std::move(text); }

void FilterPage::clearDictionary()
{
    if (!m_platform.confirm(kClearQuestion, messages::kWarningTitle))
        return;
    m_filters.boxText.clear();
    resort();
}

void FilterPage::mergeDictionary()
{
    const std::string path = chooseFileToLoad(m_platform, kTextFileFilter, 1, ".txt");
    if (path.empty())
        return;
    // Handing over the present box text is what makes this a merge; loadDictionary passes "" to
    // start afresh. The line break keeps the last word of the box apart from whatever follows it.
    m_filters.loadFile(path, m_filters.boxText + std::string(base::kCrLf));
    resort();
}

void FilterPage::resortDictionary() { resort(); }

void FilterPage::saveDictionary()
{
    if (isStandardFile(m_currentName) && !m_platform.confirm(kOverwriteStandardQuestion, messages::kWarningTitle))
        return;
    resort();
    if (!m_filters.saveFile(m_standardFile, m_writer))
        m_platform.tell(messages::kWriteError);
}

void FilterPage::restoreStandardDictionary()
{
    if (!m_platform.confirm(kRestoreQuestion, messages::kWarningTitle))
        return;
    resort();
    m_filters.loadStandard(m_standardFile);
    m_dictionaryNamed = false;
}

void FilterPage::saveDictionaryAs()
{
    const std::string path = chooseFileToSave(m_platform, m_currentName, kTextFileFilter, 0, "");
    if (path.empty())
        return;
    if (isStandardFile(path) && !m_platform.confirm(kOverwriteStandardQuestion, messages::kWarningTitle))
        return;
    resort();
    // The name follows the file only after a successful write, so a failed save leaves the
    // previous name current.
    if (m_filters.saveFile(path, m_writer))
        m_currentName = path;
    else
        m_platform.tell(messages::kWriteError);
}

void FilterPage::loadDictionary()
{
    const std::string path = chooseFileToLoad(m_platform, kTextFileFilter, 1, ".txt");
    if (path.empty())
        return;
    m_currentName = path;
    m_filters.loadFile(path, "");
    resort();
    m_dictionaryNamed = false;
}

void FilterPage::chooseDefaultDictionary()
{
    const std::string path = chooseFileToLoad(m_platform, kTextFileFilter, 1, ".txt");
    if (path.empty())
        return;
    // Checked before loading, so a path the preferences cannot store leaves the words, the option
    // and the current name as they were.
    if (!preferencesCanHold(path)) {
        m_platform.tell(messages::defaultDictionaryNotKept(path));
        return;
    }
    m_filters.loadDefault(path, m_flags.defaultDictionaryFile);
    m_currentName = path;
    m_dictionaryNamed = false;
}

void FilterPage::resetDefaultDictionary() { m_flags.defaultDictionaryFile.clear(); }

bool FilterPage::loadDictionaryFile(const std::string& file)
{
    // A failed read returns before the resort and before the flag is set, so the flag is raised
    // only for words that were really loaded.
    if (!m_filters.loadFile(file, ""))
        return false;
    resort();
    m_dictionaryNamed = true;
    return true;
}

} // namespace keyloom::shell
