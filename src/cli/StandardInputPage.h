#pragma once

#include "shell/PageCommands.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace keyloom::cli {

// The page read from standard input, held in memory (no file is made for it)
// and loaded under the name "-", so that the report names it "-". At most
// `limit` bytes are read: an input that goes on (a device, an endless pipe)
// ends the command with a message, long before the memory is full.
class StandardInputPage {
public:
    static constexpr std::size_t kLimit = std::size_t{1} << 30; // 1 GiB, as the manual says

    explicit StandardInputPage(std::istream& in, std::size_t limit = kLimit);

    // The page's bytes as read (empty when they could not be read).
    std::string_view bytes() const { return m_bytes; }

    // Loads and scans the page as loadAndScanPage does, giving its bytes away:
    // its length, or -1 (after a message on `err` when standard input could
    // not be read or held more than the limit).
    std::int64_t load(shell::PageCommands& pages, std::ostream& err);

private:
    std::string m_bytes;
    std::size_t m_limit;
    bool m_readFailed = false;
    bool m_tooLarge = false;
};

} // namespace keyloom::cli
