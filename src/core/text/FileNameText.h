#pragma once

#include <string>
#include <string_view>

namespace keyloom::text {

// A file name as text for the reports (CSV, JSON, JSON lines, SARIF and the
// list of pages of a finding across pages): a name that is valid UTF-8, as
// Linux file names mostly are, stays as it is; in any other name each byte that
// is not part of a valid UTF-8 character is written \xHH (two upper-case hex
// digits), so "caf\xE9.html" names the Latin-1 file "café.html".
std::string fileNameToUtf8(std::string_view name);

// The bytes of the file a report's name stands for: the reverse of
// fileNameToUtf8 (a name without \xHH is its own bytes).
std::string fileNameBytes(std::string_view text);

} // namespace keyloom::text
