#pragma once

#include <string_view>

// Every text the program shows to the user in a message box, in one place.
namespace keyloom::shell::messages {

inline constexpr std::string_view kReadError = "File Error: Bad Folder or Drive Selection";
inline constexpr std::string_view kWriteError = "Error: Bad Folder or Drive Selection";
inline constexpr std::string_view kWarningTitle = "WARNING";

} // namespace keyloom::shell::messages
