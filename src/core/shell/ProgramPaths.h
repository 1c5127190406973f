#pragma once

#include <string>

namespace keyloom::shell {

// Where the program finds its own files and keeps its preferences.
struct ProgramPaths {
    std::string programFolder;   // folder of the running executable, no trailing "/"
    std::string dataFolder;      // holds dictionary/ and docs/
    std::string preferencesFile; // "" for none (the command-line tool without --prefs)

    // dictionary/ and docs/ beside the executable, else in ../share/keyloom.
    // Preferences beside the executable when that folder is writable and the
    // program is not installed, else $XDG_CONFIG_HOME/keyloom (~/.config/keyloom).
    static ProgramPaths forProgramFolder(const std::string& programFolder, const char* xdgConfigHome, const char* home);
    // The same data folder and no preferences file, for a front end that writes
    // none: the program folder is not tried for write access.
    static ProgramPaths withoutPreferences(const std::string& programFolder);

    std::string standardDictionaryFile() const { return dataFolder + "/dictionary/Keyloom_Standard.txt"; }
    std::string documentationFile() const { return dataFolder + "/docs/index.htm"; }
};

} // namespace keyloom::shell
