#include "shell/ProgramPaths.h"

#include "shell/Preferences.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace keyloom::shell {

ProgramPaths ProgramPaths::forProgramFolder(const std::string& programFolder, const char* xdgConfigHome,
                                            const char* home)
{
    ProgramPaths paths;
    paths.Program_Folder = programFolder;
    while (paths.Program_Folder.size() > 1 && paths.Program_Folder.back() == '/')
        paths.Program_Folder.pop_back();

    std::error_code error;
    const fs::path beside = fs::path(paths.Program_Folder) / "dictionary";
    const fs::path shared = fs::path(paths.Program_Folder) / ".." / "share" / "keyloom";
    const bool installed = !fs::is_directory(beside, error) && fs::is_directory(shared / "dictionary", error);
    paths.dataFolder = installed ? fs::weakly_canonical(shared, error).string() : paths.Program_Folder;

    paths.preferencesFile = installed ? configPreferencesPath(xdgConfigHome, home)
                                      : preferencesPath(paths.Program_Folder, xdgConfigHome, home);
    return paths;
}

} // namespace keyloom::shell
