/*
 * Picks the filter words by the language found in the page. The settings are checked first, then
 * the language is detected, its list read from the folder and converted to the encoding of the
 * page's words. Each early return comes before the first write to the filters, so they change only
 * once a list was read.
 */
#include "pipeline/LanguageDictionary.h"

#include "base/FileIO.h"
#include "keywords/PageLanguage.h"
#include "text/Conversion.h"

namespace keyloom::pipeline {

std::string languageDictionaryFile(const std::string& languageListFolder, const std::string& language)
{
    return languageListFolder + "/" + language + ".txt";
}

std::string useLanguageDictionary(std::string_view pageBytes, const text::Encoding& textEncoding,
                                  const PageSettings& settings, words::FilterDictionary& filters)
{
    if (!settings.flags.unicodeWords || !settings.flags.defaultDictionaryFile.empty() || settings.dictionaryNamed ||
        settings.languageListFolder.empty())
        return {};
    const std::string language = keywords::pageLanguage(pageBytes);
    if (language.empty())
        return {};
    const std::optional<std::string> list =
        base::readWholeFile(languageDictionaryFile(settings.languageListFolder, language));
    if (!list)
        return {};
    bool unencodable = false;
    filters.boxText = text::fromUtf8(*list, textEncoding, unencodable);
    filters.resort();
    return language;
}

} // namespace keyloom::pipeline
