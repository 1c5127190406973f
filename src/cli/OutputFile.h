#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace keyloom::cli {

// Replaces `path` with `bytes` through a temporary file in the same folder, so
// that a failed write leaves the old file as it was. False on failure.
bool replaceFile(const std::string& path, std::string_view bytes);

// Refuses an empty FILE for an option that writes to one ("" names no file):
// `otherwise` says what leaving the option out does.
CLI::Validator fileNameGiven(const std::string& otherwise);

// True, after a message on `err` naming the file that holds the whole new
// page and how to put it back, when an in-place rewrite of `path` was stopped
// before it ended (the program was killed): the page may be damaged, so it is
// neither read nor written until the user chose.
bool stoppedRewriteReported(const std::string& path, std::ostream& err);

} // namespace keyloom::cli
