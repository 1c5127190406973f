#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::shell {

// The pages most recently opened through the open dialog, newest first, as
// the "&File" menu offers them. Slot 5 only catches the path pushed out of
// slot 4; it is never shown or saved. Paths are kept as given, duplicates too.
class QuickLoadList {
public:
    static constexpr std::int64_t kShownSlots = 5;
    static constexpr std::int64_t kCaptionMaximum = 32;

    std::array<std::string, 6> entries;
    std::int64_t entryCount = 0;

    // Puts a path in front; the fifth entry moves out of view. A path the
    // preferences file cannot hold (see canHold) is not added.
    void addPath(const std::string& path);

    // False for a path holding a double quote and a comma or a line break: the
    // preferences file cannot quote it, so it would read back cut short or as
    // a setting of its own.
    static bool canHold(std::string_view path);

    // A "FileLoaded:" path of the preferences file: fills the slots in file
    // order; paths after the fifth are dropped.
    void appendFromPrefs(const std::string& path);

    // The separator above the entries and the five menu entries.
    struct MenuState {
        bool separatorVisible = false;
        std::array<bool, 5> visible{};
        std::array<std::string, 5> caption;
    };

    // Shows the entries in use with their captions and hides the rest; an
    // empty list leaves the menu as it is.
    void showInMenu(MenuState& menu) const;
};

// The menu caption "<prefix> <name>"; when that is longer than `maximum`, the
// name is shortened to its first two characters, "/..." and its last
// (maximum - 6) characters.
std::string clipFileName(std::string_view name, std::string_view prefix, std::int64_t maximum);

} // namespace keyloom::shell
