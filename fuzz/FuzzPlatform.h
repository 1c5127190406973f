#pragma once

#include "shell/Platform.h"

// A platform for the fuzz targets: every question is answered Yes, no dialog
// is ever confirmed, nothing is shown.
class FuzzPlatform : public keyloom::shell::Platform {
public:
    keyloom::shell::Answer messageBox(std::string_view, keyloom::shell::Buttons buttons, keyloom::shell::Icon,
                                      std::string_view) override
    {
        return buttons == keyloom::shell::Buttons::Ok ? keyloom::shell::Answer::Ok : keyloom::shell::Answer::Yes;
    }
    void setBusyPointer(bool) override {}
    void processPendingEvents() override {}
    void openDocument(std::string_view) override {}
    keyloom::words::FileChoice chooseOpenFile(const keyloom::words::FileDialogRequest&) override { return {}; }
    keyloom::words::FileChoice chooseSaveFile(const keyloom::words::FileDialogRequest&) override { return {}; }
};
