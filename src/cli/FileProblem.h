#pragma once

#include <string>

namespace keyloom::cli {

// The system's reason why `path` cannot be read as a page, preferences or
// dictionary ("No such file or directory", "Is a directory", ...).
// A missing path that is a web address says that pages are read from files.
std::string readProblem(const std::string& path);

// " (pages are read from files: ...)" for a web address, else "".
std::string webAddressHint(const std::string& path);

// The system's reason why `path` cannot be written.
std::string writeProblem(const std::string& path);

} // namespace keyloom::cli
