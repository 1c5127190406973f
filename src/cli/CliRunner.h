#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace keyloom::cli {

enum ExitCode { kDone = 0, kFileError = 1, kUsageError = 2, kStructureError = 3, kFindingsAtFailOn = 4 };

// Runs one keyloom-cli invocation: `args` are the arguments after the program
// name, `programFolder` the folder holding dictionary/ and docs/ (or the
// installed layout). Returns the exit code.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::string& programFolder);

} // namespace keyloom::cli
