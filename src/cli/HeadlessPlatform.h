#pragma once

#include "base/Platform.h"

#include <ostream>
#include <string>

namespace keyloom::cli {

// The platform of the command-line tool: messages go to the error stream,
// Yes/No questions are answered from the --force option, and no dialog exists.
// A file error names the file the command is reading or writing and the
// system's reason.
class HeadlessPlatform : public base::Platform {
public:
    HeadlessPlatform(std::ostream& err, bool force) : m_err(err), m_force(force) {}

    base::Answer messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                            std::string_view title) override;
    void setBusyPointer(bool) override {}
    void openDocument(std::string_view) override {}
    base::FileChoice chooseOpenFile(const base::FileDialogRequest&) override { return {}; }
    base::FileChoice chooseSaveFile(const base::FileDialogRequest&) override { return {}; }

    // The file a "File Error" or "Error" message is about from now on.
    void setReading(std::string path) { m_reading = std::move(path); }
    void setWriting(std::string path) { m_writing = std::move(path); }

private:
    std::ostream& m_err;
    bool m_force;
    std::string m_reading;
    std::string m_writing;
};

} // namespace keyloom::cli
