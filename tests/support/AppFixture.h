#pragma once

#include "CountingWorkRunner.h"
#include "ScriptedPlatform.h"
#include "TempFolder.h"
#include "shell/Application.h"

#include <memory>
#include <string>
#include <utility>

namespace keyloom::testing {

// An application on a program folder of its own (with a small standard
// dictionary), driven through a scripted platform and a string page editor.
struct AppFixture {
    TempFolder folder;
    ScriptedPlatform platform;
    shell::StringPageEditor editor;
    CountingWorkRunner work; // long work on the test's thread; its progress is settable
    std::unique_ptr<shell::Application> app;

    AppFixture();
    // Starts (again) on the same program folder: preferences are read anew.
    void start(const std::string& preferencesFile = "");
    // Writes the page into the program folder and loads it through the dialog.
    std::string load(const std::string& name, const std::string& bytes, std::int32_t pair = 1);
    // Runs one command through the application's guard: false when refused.
    template <class Command> bool run(Command&& command) { return app->run(std::forward<Command>(command)); }
};

} // namespace keyloom::testing
