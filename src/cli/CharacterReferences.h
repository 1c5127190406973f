#pragma once

#include <string>
#include <string_view>

namespace keyloom::cli {

// Page bytes as UTF-8: each byte is its character of the page's code page.
std::string codePageToUtf8(std::string_view bytes);

// A file name as UTF-8: kept when it already is valid UTF-8 (as Linux file
// names mostly are), else read in the page's code page.
std::string fileNameToUtf8(std::string_view name);

// `utf8` with its character references (&#8212;, &#x2014;, &mdash;, &amp; ...)
// replaced by their characters, by the whole table of HTML's names; a name it
// does not know stays as written, a number that is no character becomes U+FFFD.
std::string decodeCharacterReferences(std::string_view utf8);

} // namespace keyloom::cli
