#pragma once

#include "base/Platform.h"

// A platform for the fuzz targets: every question is answered Yes, no dialog
// is ever confirmed, nothing is shown.
class FuzzPlatform : public keyloom::base::Platform {
public:
    keyloom::base::Answer messageBox(std::string_view, keyloom::base::Buttons buttons, keyloom::base::Icon,
                                     std::string_view) override
    {
        return buttons == keyloom::base::Buttons::Ok ? keyloom::base::Answer::Ok : keyloom::base::Answer::Yes;
    }
    void setBusyPointer(bool) override {}
    void openDocument(std::string_view) override {}
    keyloom::base::FileChoice chooseOpenFile(const keyloom::base::FileDialogRequest&) override { return {}; }
    keyloom::base::FileChoice chooseSaveFile(const keyloom::base::FileDialogRequest&) override { return {}; }
};
