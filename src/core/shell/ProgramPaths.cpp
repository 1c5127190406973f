/*
 * Works out the data folder from where a "dictionary" folder is found, then the preferences file
 * from that. withoutPreferences does the folder search, and forProgramFolder builds on it.
 */
#include "shell/ProgramPaths.h"

#include "shell/Preferences.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace keyloom::shell {

namespace {

// Relies on withoutPreferences setting both folders to the same string when the program is not
// installed.
bool isInstalled(const ProgramPaths& paths) { return paths.dataFolder != paths.programFolder; }

} // namespace

ProgramPaths ProgramPaths::forProgramFolder(const std::string& programFolder, const char* xdgConfigHome,
                                            const char* home)
{
    ProgramPaths paths = withoutPreferences(programFolder);
    // An installed program goes straight to the config folder, without a write test beside the
    // executable.
    paths.preferencesFile = isInstalled(paths) ? configPreferencesPath(xdgConfigHome, home)
                                               : preferencesPath(paths.programFolder, xdgConfigHome, home);
    return paths;
}

ProgramPaths ProgramPaths::withoutPreferences(const std::string& programFolder)
{
    ProgramPaths paths;
    paths.programFolder = programFolder;
    // Stopping at one character keeps the root folder "/" intact.
    while (paths.programFolder.size() > 1 && paths.programFolder.back() == '/')
        paths.programFolder.pop_back();

    std::error_code error;
    const fs::path beside = fs::path(paths.programFolder) / "dictionary";
    const fs::path shared = fs::path(paths.programFolder) / ".." / "share" / "keyloom";
    // A dictionary beside the executable wins; otherwise /opt/k/bin leads to /opt/k/share/keyloom
    // if that holds one.
    const bool installed = !fs::is_directory(beside, error) && fs::is_directory(shared / "dictionary", error);
    paths.dataFolder = installed ? fs::weakly_canonical(shared, error).string() : paths.programFolder;
    return paths;
}

} // namespace keyloom::shell
