#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::base {

struct FilterPair {
    std::string description;
    std::string pattern;
};

// What a caller asks of an open or save dialog. The filter is written the
// program's way: description and pattern items, each followed by "|"; ":" also
// separates items.
struct FileDialogRequest {
    enum class Kind { Open, Save };

    Kind kind = Kind::Open;
    std::string fileName;         // initial name shown
    std::string filter;           // e.g. "Text files (*.txt)|*.txt|"
    std::int32_t filterIndex = 0; // 1-based pair selected at opening; 0 selects the first
    std::string defaultExtension; // e.g. ".txt"; "" for none
    bool fileMustExist = false;   // open dialog
    bool overwritePrompt = false; // save dialog

    std::vector<FilterPair> pairs() const;
    // 0-based pair the dialog opens on (clamped into the list).
    std::size_t initialPair() const;
    // Dialog name filters, one per pair: "description (patterns)", or the
    // description alone when it already ends with its patterns in parentheses.
    std::vector<std::string> nameFilters() const;
};

// What the platform dialog returned: whether the user confirmed, the path as
// chosen or typed, and the 1-based pair in use when confirming.
struct FileChoice {
    bool confirmed = false;
    std::string path;
    std::int32_t filterIndex = 0;
};

// The outcome the program works with, after the dialog rules are applied.
struct FileDialogResult {
    std::string path;             // "" when nothing was chosen
    std::int32_t filterIndex = 0; // the value written back to the caller's index
};

// Applies the contract of the dialog service to a platform answer: a confirmed
// name without an extension gets the default extension; a cancelled open dialog
// gives index -1, a cancelled save dialog index 0.
FileDialogResult finishDialog(const FileDialogRequest& request, const FileChoice& choice);

// The name with the default extension appended when its last component has none.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

} // namespace keyloom::base
