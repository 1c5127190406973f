/*
 * Replaces the filter words by the list for the page's detected language, converted to the
 * encoding the page's words are compared in.
 */
#include "shell/LanguageDictionary.h"

#include "base/FileIO.h"
#include "keywords/PageLanguage.h"
#include "text/Conversion.h"
#include "text/Detection.h"

namespace keyloom::shell {

std::string languageDictionaryFile(const ProgramPaths& paths, const std::string& language)
{
    return paths.dataFolder + "/dictionary/languages/" + language + ".txt";
}

std::string useLanguageDictionary(const keywords::PageAnalysis& page, const ProgramPaths& paths,
                                  words::FilterDictionary& filters)
{
    // A default dictionary the user chose takes precedence over the language's list.
    if (!page.flags.unicodeWords || !page.flags.defaultDictionaryFile.empty())
        return {};
    const std::string language = keywords::pageLanguage(page.cache.text());
    if (language.empty())
        return {};
    const std::optional<std::string> list = base::readWholeFile(languageDictionaryFile(paths, language));
    // The early returns come before the first write to filters, so a language without a readable
    // list, say "fr" with no fr.txt, leaves the caller's words intact.
    if (!list)
        return {};
    const text::Encoding encoding =
        text::analysisEncoding(text::pageEncoding(page.cache.text(), page.flags.pageEncoding).encoding, true);
    bool unencodable = false;
    filters.boxText = text::fromUtf8(*list, encoding, unencodable);
    filters.resort();
    return language;
}

} // namespace keyloom::shell
