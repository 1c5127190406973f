#pragma once

#include <string>

namespace keyloom::base {

// Removes the temporary file of a write in progress when SIGINT, SIGTERM or
// SIGHUP ends the program, then lets the signal end it as it would have. Programs
// call install() once at start; writes register their temporary file for as
// long as it exists.
namespace signalCleanup {

void install();

// Names the temporary file to remove on a signal (one at a time: a second
// write while one is registered is not registered, and returns false).
[[nodiscard]] bool registerFile(const std::string& path);
// Forgets it again (after it was renamed or removed).
void unregisterFile();

// While one of these lives, SIGINT, SIGTERM and SIGHUP are held off (on every
// thread): a write that must not stop half way finishes first. A signal that
// came meanwhile ends the program as it would have once the last one ends.
class HoldOffSignals {
public:
    HoldOffSignals();
    ~HoldOffSignals();
    HoldOffSignals(const HoldOffSignals&) = delete;
    HoldOffSignals& operator=(const HoldOffSignals&) = delete;
};

// A page mapped from its file (LoadedBytes) raises SIGBUS when another program
// cuts the file short while the page is read. This ends the program then, after
// removing the registered temporary file, with `message` on the standard error
// and `status` as its exit status. `message` must live as long as the program.
void guardMappedReads(const char* message, int status);

} // namespace signalCleanup

} // namespace keyloom::base
