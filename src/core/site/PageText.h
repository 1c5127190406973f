#pragma once

#include <string>
#include <string_view>

namespace keyloom::site {

// The page's encoding as the summary names it: a byte-order mark, else
// "UTF-8" when the bytes are valid UTF-8 with at least one multi-byte
// character, else the single-byte code page the analysis reads ("windows-1252").
std::string pageEncoding(std::string_view page);

bool isValidUtf8(std::string_view bytes);

// Page bytes as UTF-8 text: kept when the page is UTF-8 and they are valid,
// else each byte as its character of the code page.
std::string pageTextToUtf8(std::string_view bytes, std::string_view encoding);

} // namespace keyloom::site
