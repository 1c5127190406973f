#pragma once

#include "readability/Readability.h"

#include <string>
#include <string_view>

namespace keyloom::readability {

// The report's Readability section: the score and its band, the counts and
// shares, then one line per finding with its line and column.
std::string readabilityReportBlock(const Readability& readability, std::string_view lineEnd);

} // namespace keyloom::readability
