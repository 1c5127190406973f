#pragma once

#include <string>

namespace keyloom::base {

// Removes the temporary file of a write in progress when SIGINT or SIGTERM
// ends the program, then lets the signal end it as it would have. Programs
// call install() once at start; writes register their temporary file for as
// long as it exists.
namespace signalCleanup {

void install();

// Names the temporary file to remove on a signal (one at a time: a second
// write while one is registered is not registered, and returns false).
bool registerFile(const std::string& path);
// Forgets it again (after it was renamed or removed).
void unregisterFile();

} // namespace signalCleanup

} // namespace keyloom::base
