#pragma once

#include "base/FileIO.h"
#include "base/OptionFlags.h"
#include "base/Platform.h"
#include "words/FilterDictionary.h"

#include <string>

namespace keyloom::shell {

// The buttons of the "Filter Dictionary" frame and the default-dictionary row:
// every change of the words ends with a resort, every destructive one asks first.
class FilterPage {
public:
    // `dictionaryNamed` is set while the words in use are those loadDictionaryFile named.
    FilterPage(words::FilterDictionary& filters, bool& dictionaryNamed, base::OptionFlags& flags,
               base::Platform& platform, const base::FileWriter& writer, std::string standardDictionaryFile);

    // The box text as the user typed it; the words in use change at the next resort.
    void setDictionaryText(std::string text);
    void clearDictionary();           // asks first
    void mergeDictionary();           // adds a file's words
    void resortDictionary();          // "Resort / Update Filters"
    void saveDictionary();            // over the standard dictionary, asking first when it is the one loaded
    void restoreStandardDictionary(); // asks first
    void saveDictionaryAs();
    void loadDictionary(); // in place of the words in use, through the open dialog
    void chooseDefaultDictionary();
    void resetDefaultDictionary();

    // Replaces the words in use by those of `file` and resorts; false when the
    // file cannot be read. The file's words are then the filter words of every
    // page, whatever its language, even when the file holds none.
    bool loadDictionaryFile(const std::string& file);

    // WordFiltersPage_CurrentWordDictionary_Text
    const std::string& currentDictionaryName() const { return m_currentName; }
    const std::string& standardDictionaryFile() const { return m_standardFile; }

private:
    void resort();
    bool isStandardFile(const std::string& path) const;

    words::FilterDictionary& m_filters;
    bool& m_dictionaryNamed;
    base::OptionFlags& m_flags;
    base::Platform& m_platform;
    const base::FileWriter& m_writer;
    std::string m_standardFile;
    std::string m_currentName;
};

} // namespace keyloom::shell
