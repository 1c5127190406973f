#pragma once

#include "html/DocumentCache.h"

#include <string>
#include <string_view>

namespace keyloom::html {

// "" when the html, head and body positions of the last pass make a sound
// outline; otherwise the message of the first failed check.
std::string checkStructure(const DocumentCache& cache);

// The question asked before writing a page whose outline check failed:
// "WARNING - " + message + " - IGNORE this ERROR and SAVE ANYWAY ? " when
// saving, "... REBUILD ANYWAY ? " when rebuilding.
std::string structureQuestion(std::string_view message, bool saving);

} // namespace keyloom::html
