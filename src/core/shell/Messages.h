#pragma once

#include <string>
#include <string_view>

// Every text the program shows to the user in a message box or the status line, in one place.
namespace keyloom::shell::messages {

inline constexpr std::string_view kReadError = "File Error: Bad Folder or Drive Selection";
inline constexpr std::string_view kUtf16RebuildRefused =
    "This page is in UTF-16. Keyloom rebuilds pages in UTF-8 and single-byte character sets only: "
    "save the page as UTF-8 in your editor, then load it again.";
inline constexpr std::string_view kWriteError = "Error: Bad Folder or Drive Selection";
inline constexpr std::string_view kWarningTitle = "WARNING";
inline constexpr std::string_view kSaveChangesQuestion = "Save changes to the page?";
inline constexpr std::string_view kOutOfMemory =
    "Not enough memory to work on this page. Close other programs or split the page, then try again.";

inline constexpr std::string_view kReopenLosesChangesQuestion =
    "Reopening the page in another character set loses the changes not yet saved. Reopen it?";

// A character set the user named that Keyloom cannot read pages in.
inline std::string unknownCharacterSet(const std::string& name)
{
    return "Keyloom does not know the character set \"" + name + "\".";
}

// Save refused for a page shown as a crawl fetched it.
inline std::string fetchedPageNotSaved(const std::string& address)
{
    return "This page came from the address " + address +
           " and is shown as it was fetched: Keyloom does not save it. Map the address to the folder that "
           "holds its file when you crawl, and open the page from the file to edit it.";
}

// A crawl's page whose body the crawl did not keep (a redirect, or past the bound on kept pages).
inline std::string fetchedPageNotKept(const std::string& address)
{
    return "Keyloom has no page fetched at " + address +
           " to show: it was a redirect or an error, or the crawl "
           "had kept as many pages as it keeps.";
}

// The status line after a save that failed.
inline std::string couldNotSave(const std::string& path) { return "Could not save to " + path; }

// A default dictionary named in the preferences that is a device, a FIFO or a folder.
inline std::string defaultDictionarySkipped(const std::string& path)
{
    return "The default filter dictionary is not a file and was not loaded:\n" + path +
           "\n\nChoose another one on the Filter tab.";
}

// A default dictionary whose name the preferences file cannot keep.
inline std::string defaultDictionaryNotKept(const std::string& path)
{
    return "This file cannot be the default filter dictionary: its name holds a double quote and a comma or"
           " line break, which the preferences file cannot keep:\n" +
           path + "\n\nRename the file and choose it again.";
}

// The guide is installed beside the program; without it Docs says where it belongs.
inline std::string guideMissing(const std::string& path)
{
    return "The guide was not found at:\n" + path + "\n\nInstall Keyloom again to restore it.";
}

// A charset edit the page cannot follow: the rebuild keeps the declaration true to the bytes.
inline std::string charsetDeclarationKept(const std::string& problem)
{
    return "The character set declaration was left as it is: " + problem +
           ". The other changes are written; remove the characters the new character set cannot hold and try again.";
}

} // namespace keyloom::shell::messages
