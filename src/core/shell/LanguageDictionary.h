#pragma once

#include "keywords/PageAnalysis.h"
#include "shell/ProgramPaths.h"
#include "words/FilterDictionary.h"

#include <string>

namespace keyloom::shell {

// The file of common words of one language ("fr"), beside the standard dictionary.
std::string languageDictionaryFile(const ProgramPaths& paths, const std::string& language);

// With Unicode Words on and no default dictionary chosen, the filter words are
// those of the page's language when Keyloom has a list for it: puts them in
// `filters` (in the encoding the page's words are held in) and returns the
// language; else leaves `filters` alone and returns "".
std::string useLanguageDictionary(const keywords::PageAnalysis& page, const ProgramPaths& paths,
                                  words::FilterDictionary& filters);

} // namespace keyloom::shell
