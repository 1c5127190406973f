#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::site {

// Reads RFC 4180 CSV: fields separated by commas, records by LF or CR LF, a
// field in double quotes may hold commas, line breaks and doubled quotes. A
// blank line is no record. nullopt (and `problem` set, with the line) when a
// quoted field does not end or a quote stands inside an unquoted field.
std::optional<std::vector<std::vector<std::string>>> parseCsv(std::string_view text, std::string& problem);

} // namespace keyloom::site
