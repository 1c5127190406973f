#pragma once

#include "shell/PageCommands.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace keyloom::cli {

// The page read from standard input, kept as a file named "-" in a folder of
// its own (under TMPDIR) while it loads, so that the report names it "-".
// The folder goes when the object does.
class StandardInputPage {
public:
    explicit StandardInputPage(std::istream& in);
    ~StandardInputPage();
    StandardInputPage(const StandardInputPage&) = delete;
    StandardInputPage& operator=(const StandardInputPage&) = delete;

    // Loads and scans the page as loadAndScanPage does: its length, or -1
    // (after a message on `err` when the page could not be kept).
    std::int64_t load(shell::PageCommands& pages, std::ostream& err) const;

    // Where the page is kept while the object lives.
    std::string path() const { return m_folder + "/-"; }

private:
    std::string m_folder;
    std::string m_problem; // why the page could not be kept, "" when it was
};

} // namespace keyloom::cli
