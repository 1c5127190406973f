#pragma once

#include <string>

namespace keyloom::cli {

// The report's text with its CR LF line ends ("crlf"), or with LF ones ("lf").
std::string withLineEnds(const std::string& report, const std::string& lineEnds);

} // namespace keyloom::cli
