#pragma once

#include "shell/PageCommands.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace keyloom::cli {

// The page read from standard input, held in memory and loaded under the name
// "-", so that the report names it "-".
class StandardInputPage {
public:
    explicit StandardInputPage(std::istream& in);

    // The page's bytes as read (empty when they could not be read).
    std::string_view bytes() const { return m_bytes; }

    // Loads and scans the page as loadAndScanPage does, giving its bytes away:
    // its length, or -1 (after a message on `err` when standard input could
    // not be read).
    std::int64_t load(shell::PageCommands& pages, std::ostream& err);

private:
    std::string m_bytes;
    bool m_readFailed = false;
};

} // namespace keyloom::cli
