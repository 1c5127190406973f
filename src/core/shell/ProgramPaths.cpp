#include "shell/ProgramPaths.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace keyloom::shell {

namespace {

bool folderIsWritable(const fs::path& folder)
{
    const fs::path probe = folder / ".keyloom-write-probe";
    {
        std::ofstream out(probe);
        if (!out)
            return false;
    }
    std::error_code ignored;
    fs::remove(probe, ignored);
    return true;
}

std::string configFolder(const char* xdgConfigHome, const char* home)
{
    if (xdgConfigHome && *xdgConfigHome)
        return std::string(xdgConfigHome) + "/keyloom";
    return std::string(home && *home ? home : ".") + "/.config/keyloom";
}

} // namespace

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

    if (!installed && folderIsWritable(paths.Program_Folder))
        paths.preferencesFile = paths.Program_Folder + "/Keyloom_Pref.txt";
    else
        paths.preferencesFile = configFolder(xdgConfigHome, home) + "/Keyloom_Pref.txt";
    return paths;
}

} // namespace keyloom::shell
