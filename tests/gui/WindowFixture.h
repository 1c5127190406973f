#pragma once

#include "MainForm.h"
#include "ScriptedPlatform.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "shell/ProgramPaths.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace keyloom::testing {

// A main window on a program folder of its own (with a small standard
// dictionary and no preferences file), answering through a script.
class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
    {
        std::filesystem::create_directories(folder.path() / "dictionary");
        folder.write("dictionary/Keyloom_Standard.txt", "and\r\nthe\r\n");
    }

    shell::ProgramPaths paths() const
    {
        const std::string config = folder.file("config");
        return shell::ProgramPaths::forProgramFolder(folder.path().string(), config.c_str(), config.c_str());
    }

    // A window as the program starts it (a fresh start reads the preferences again).
    std::unique_ptr<gui::MainForm> start() { return std::make_unique<gui::MainForm>(platform, paths()); }

    // Loads a page of these bytes as Load Page does, the file dialog answered.
    void load(gui::MainForm& window, const std::string& bytes)
    {
        platform.expectOpen(folder.write("page.html", bytes));
        find<QPushButton>(window, "Command1").click();
    }

    TempFolder folder;
    ScriptedPlatform platform;
};

} // namespace keyloom::testing
