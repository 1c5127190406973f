#pragma once

#include <string>
#include <string_view>

namespace keyloom::text {

// A file name as UTF-8 (for the JSON reports): kept when it already is valid
// UTF-8, as Linux file names mostly are, else read as Windows-1252.
std::string fileNameToUtf8(std::string_view name);

} // namespace keyloom::text
