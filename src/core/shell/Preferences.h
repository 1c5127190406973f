#pragma once

#include "base/FileIO.h"
#include "base/OptionFlags.h"
#include "shell/QuickLoadList.h"

#include <string>
#include <string_view>
#include <utility>

// The preferences file: "key:value" lines, CR LF each, carrying the options
// that have a preferences line in base/OptionRegistry and the quick-load list
// from run to run.
namespace keyloom::shell {

inline constexpr std::string_view kPrefsFileName = "Keyloom_Pref.txt";

// The whole file text for the current flags and list.
std::string preferencesText(const base::OptionFlags& flags, const QuickLoadList& quickLoad);

// True when a value written into the file reads back as itself and nothing
// else: one holding a double quote as well as a comma or line break cannot be
// quoted, and would add entries of its own (set other settings), so it is
// never written.
[[nodiscard]] bool preferencesCanHold(std::string_view value);

// Reads every known key of the file text into the flags and the list;
// unknown keys, lines without a colon and keys in another case are ignored,
// and settings the text does not hold keep their values.
void readPreferencesText(std::string_view fileBytes, base::OptionFlags& flags, QuickLoadList& quickLoad);

// Key (up to and including the first ":") and value (the rest); both "" for
// an entry without a colon or of one character.
std::pair<std::string, std::string> splitPreferenceEntry(std::string_view entry);

// The leading decimal number of a value: blanks skipped, an optional sign,
// digits, a decimal point and further digits; no digits gives 0.
double leadingNumber(std::string_view value);

// The nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

// The preferences file in the user's config folder: $XDG_CONFIG_HOME/keyloom,
// else ~/.config/keyloom.
std::string configPreferencesPath(const char* xdgConfigHome, const char* home);

// "<programFolder>/Keyloom_Pref.txt" when that folder is writable, else
// "$XDG_CONFIG_HOME/keyloom/Keyloom_Pref.txt" (default "~/.config/keyloom/...").
std::string preferencesPath(const std::string& programFolder, const char* xdgConfigHome, const char* home);

enum class PrefsReadStatus { Loaded, Missing, Unreadable };

// Reads the preferences file at `path` into the flags and the list. A missing
// or unreadable file changes nothing.
PrefsReadStatus loadPreferences(const std::string& path, base::OptionFlags& flags, QuickLoadList& quickLoad);

// Writes the preferences file, creating its folder when needed. False when
// that failed; an old file is then left as it was.
bool savePreferences(const std::string& path, const base::OptionFlags& flags, const QuickLoadList& quickLoad,
                     const base::FileWriter& writer);

} // namespace keyloom::shell
