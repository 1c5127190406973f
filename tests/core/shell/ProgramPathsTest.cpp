/*
 * Checks where ProgramPaths places the dictionary, documentation and preferences for a program run
 * from its build folder and for one installed under a prefix. Each test lays out real folders in a
 * TempFolder, since the layout found on disk decides the data folder. The environment values are
 * passed in as arguments, so the results do not depend on the machine.
 */
#include "shell/ProgramPaths.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using keyloom::shell::ProgramPaths;
using keyloom::testing::TempFolder;
namespace fs = std::filesystem;

TEST(ProgramPathsTest, ABuildFolderKeepsEverythingBesideTheProgram)
{
    TempFolder folder;
    fs::create_directory(folder.path() / "dictionary");
    // The trailing slash must be dropped: programFolder is expected without it. The dictionary
    // folder beside the program also outweighs "/xdg", so preferences stay there too.
    const ProgramPaths paths = ProgramPaths::forProgramFolder(folder.path().string() + "/", "/xdg", "/home/ann");
    EXPECT_EQ(paths.programFolder, folder.path().string());
    EXPECT_EQ(paths.dataFolder, folder.path().string());
    EXPECT_EQ(paths.preferencesFile, folder.file("Keyloom_Pref.txt"));
    EXPECT_EQ(paths.standardDictionaryFile(), folder.file("dictionary/Keyloom_Standard.txt"));
    // No docs folder was created, so this path is put together without checking that it exists.
    EXPECT_EQ(paths.documentationFile(), folder.file("docs/index.htm"));
}

TEST(ProgramPathsTest, AnInstalledProgramFindsShareAndKeepsPreferencesInTheConfigFolder)
{
    TempFolder prefix;
    fs::create_directories(prefix.path() / "bin");
    fs::create_directories(prefix.path() / "share" / "keyloom" / "dictionary");
    // With null as the second argument, the preferences path falls back to .config under the home
    // folder.
    const ProgramPaths paths = ProgramPaths::forProgramFolder((prefix.path() / "bin").string(), nullptr, "/home/ann");
    EXPECT_EQ(paths.dataFolder, (prefix.path() / "share" / "keyloom").string());
    EXPECT_EQ(paths.preferencesFile, "/home/ann/.config/keyloom/Keyloom_Pref.txt");
}

TEST(ProgramPathsTest, WithoutPreferencesFindsTheSameDataAndNoPreferencesFile)
{
    TempFolder build;
    fs::create_directory(build.path() / "dictionary");
    TempFolder prefix;
    fs::create_directories(prefix.path() / "bin");
    fs::create_directories(prefix.path() / "share" / "keyloom" / "dictionary");
    // Both layouts go through the same checks: the build folder is its own data folder, while bin
    // leads to share/keyloom.
    for (const std::string& folder : {build.path().string(), (prefix.path() / "bin").string()}) {
        const ProgramPaths paths = ProgramPaths::withoutPreferences(folder);
        EXPECT_EQ(paths.dataFolder, ProgramPaths::forProgramFolder(folder, "/xdg", "/home/ann").dataFolder);
        EXPECT_EQ(paths.preferencesFile, "");
    }
}
