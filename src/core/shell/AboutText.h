#pragma once

#include "keyloom/Version.h"

#include <string>

namespace keyloom::shell {

inline constexpr const char* kProductName = "Keyloom";
inline constexpr const char* kVersion = kVersionText;
inline constexpr const char* kContactAddress = "keyloom@users.noreply.invalid";
inline constexpr const char* kWebAddress = "https://keyloom.invalid/";

// The author credit, built once at start-up from its stored character codes.
const std::string& authorCredit();

// "About Keyloom V1.62": the product name and kVersion
std::string aboutWindowTitle();

// The about box's description label, line breaks as CR LF, no-break spaces as
// code 160 (one byte).
std::string aboutDescription();

} // namespace keyloom::shell
