#pragma once

#include "shell/Platform.h"

#include <ostream>

namespace keyloom::cli {

// The platform of the command-line tool: messages go to the error stream,
// Yes/No questions are answered from the --force option, and no dialog exists.
class HeadlessPlatform : public shell::Platform {
public:
    HeadlessPlatform(std::ostream& err, bool force) : m_err(err), m_force(force) {}

    shell::Answer messageBox(std::string_view text, shell::Buttons buttons, shell::Icon icon,
                             std::string_view title) override;
    void setBusyPointer(bool) override {}
    void processPendingEvents() override {}
    void openDocument(std::string_view) override {}
    words::FileChoice chooseOpenFile(const words::FileDialogRequest&) override { return {}; }
    words::FileChoice chooseSaveFile(const words::FileDialogRequest&) override { return {}; }

private:
    std::ostream& m_err;
    bool m_force;
};

} // namespace keyloom::cli
