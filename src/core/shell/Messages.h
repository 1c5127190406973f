#pragma once

#include <string>
#include <string_view>

// Every text the program shows to the user in a message box, in one place.
namespace keyloom::shell::messages {

inline constexpr std::string_view kReadError = "File Error: Bad Folder or Drive Selection";
inline constexpr std::string_view kUtf16RebuildRefused =
    "This page is in UTF-16. Keyloom rebuilds pages in UTF-8 and single-byte character sets only: "
    "save the page as UTF-8 in your editor, then load it again.";
inline constexpr std::string_view kWriteError = "Error: Bad Folder or Drive Selection";
inline constexpr std::string_view kWarningTitle = "WARNING";

// The guide is installed beside the program; without it Docs says where it belongs.
inline std::string guideMissing(const std::string& path)
{
    return "The guide was not found at:\n" + path + "\n\nInstall Keyloom again to restore it.";
}

} // namespace keyloom::shell::messages
