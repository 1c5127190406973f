#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace keyloom::cli {

// Accepts one of `choices`. An empty value ("--format=") is told it needs one,
// with the choices as the help shows them; any other is refused as not in them.
CLI::Validator oneOf(const std::vector<std::string>& choices);

} // namespace keyloom::cli
