#pragma once

#include "CommandLine.h"

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace keyloom::cli {

// Runs one keyloom-cli invocation: `args` are the arguments after the program
// name, `programFolder` the folder holding dictionary/ and docs/ (or the
// installed layout), `in` the page given as "-". Returns the exit code.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& programFolder,
           std::istream& in = std::cin);

} // namespace keyloom::cli
