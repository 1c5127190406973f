#pragma once

#include "pipeline/PageSettings.h"
#include "text/Encoding.h"
#include "words/FilterDictionary.h"

#include <string>
#include <string_view>

namespace keyloom::pipeline {

// The file of common words of one language ("fr") in the folder of language lists.
std::string languageDictionaryFile(const std::string& languageListFolder, const std::string& language);

// With Unicode Words on, no default dictionary chosen and no dictionary named
// for the run, the filter words are those of the page's language when Keyloom
// has a list for it: puts them in `filters` (in `textEncoding`, the encoding
// the page's words are held in) and returns the language; else leaves
// `filters` alone and returns "".
std::string useLanguageDictionary(std::string_view pageBytes, const text::Encoding& textEncoding,
                                  const PageSettings& settings, words::FilterDictionary& filters);

} // namespace keyloom::pipeline
