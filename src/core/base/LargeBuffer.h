#pragma once

#include <cstddef>
#include <string>

namespace keyloom::base {

// Asks the system to back the reserved room of `buffer` with large memory
// pages: a page of many megabytes then costs a few dozen page faults instead of
// one per 4 KiB. Only a hint; small buffers and systems without such pages are
// left as they are. Call it after reserve() and before the room is written.
void preferLargePages(std::string& buffer);

} // namespace keyloom::base
