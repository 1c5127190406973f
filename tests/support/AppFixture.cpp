/*
 * Builds an application over a temporary program folder and the scripted platform, and feeds it
 * pages by queuing a dialog answer before running the load command.
 */
#include "AppFixture.h"

#include <filesystem>

namespace keyloom::testing {

AppFixture::AppFixture()
{
    std::filesystem::create_directories(folder.path() / "dictionary");
    folder.write("dictionary/Keyloom_Standard.txt", "and\r\nthe\r\n\r\n");
    start();
}

void AppFixture::start(const std::string& preferencesFile)
{
    shell::ProgramPaths paths;
    paths.programFolder = folder.path().string();
    paths.dataFolder = paths.programFolder;
    paths.preferencesFile = preferencesFile.empty() ? folder.file("Keyloom_Pref.txt") : preferencesFile;
    // The new application is built before the assignment destroys the old one, so both exist
    // briefly on a restart.
    app = std::make_unique<shell::Application>(platform, editor, paths, work);
    app->start();
}

std::string AppFixture::load(const std::string& name, const std::string& bytes, std::int32_t pair)
{
    const std::string path = folder.write(name, bytes);
    platform.expectOpen(path, pair);
    app->run([](shell::Commands& c) { c.pages.loadPage(); });
    return path;
}

} // namespace keyloom::testing
