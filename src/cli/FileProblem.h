#pragma once

#include <string>

namespace keyloom::cli {

// The system's reason why `path` cannot be read as a page, preferences or
// dictionary ("No such file or directory", "Is a directory", ...).
std::string readProblem(const std::string& path);

// The system's reason why `path` cannot be written.
std::string writeProblem(const std::string& path);

} // namespace keyloom::cli
