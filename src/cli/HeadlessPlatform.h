#pragma once

#include "base/Platform.h"

#include <ostream>

namespace keyloom::cli {

// The platform of the command-line tool: messages go to the error stream,
// Yes/No questions are answered from the --force option, and no dialog exists.
class HeadlessPlatform : public base::Platform {
public:
    HeadlessPlatform(std::ostream& err, bool force) : m_err(err), m_force(force) {}

    base::Answer messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                            std::string_view title) override;
    void setBusyPointer(bool) override {}
    void openDocument(std::string_view) override {}
    base::FileChoice chooseOpenFile(const base::FileDialogRequest&) override { return {}; }
    base::FileChoice chooseSaveFile(const base::FileDialogRequest&) override { return {}; }

private:
    std::ostream& m_err;
    bool m_force;
};

} // namespace keyloom::cli
