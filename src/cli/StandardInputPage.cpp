/*
 * Takes standard input in whole while the object is built, and keeps a failure until load, which
 * reports it or hands the bytes over to the page commands.
 */
#include "StandardInputPage.h"

#include <algorithm>
#include <utility>

namespace keyloom::cli {

StandardInputPage::StandardInputPage(std::istream& in, std::size_t limit) : m_limit(limit)
{
    constexpr std::size_t kPiece = 1 << 16;
    // One byte past the limit tells an input that is too large from one that fits exactly.
    while (in && m_bytes.size() <= m_limit) {
        const std::size_t done = m_bytes.size();
        // With a limit of 100000, the first pass asks for 65536 bytes and the second for 34465,
        // one past the limit.
        m_bytes.resize(done + std::min(kPiece, m_limit + 1 - done));
        in.read(m_bytes.data() + done, static_cast<std::streamsize>(m_bytes.size() - done));
        m_bytes.resize(done + static_cast<std::size_t>(in.gcount()));
    }
    m_readFailed = in.bad();
    m_tooLarge = m_bytes.size() > m_limit;
    if (m_readFailed || m_tooLarge)
        std::string().swap(m_bytes);
}

std::int64_t StandardInputPage::load(shell::PageCommands& pages, std::ostream& err)
{
    if (m_tooLarge) {
        err << "keyloom-cli: the page from standard input is larger than " << m_limit
            << " bytes, the most read from it: the command stopped. Save the page to a file and name the file\n";
        return -1;
    }
    if (m_readFailed) {
        err << "keyloom-cli: the page from standard input could not be read\n";
        return -1;
    }
    // The bytes are moved out, so whoever needs bytes() must read it before this call.
    return pages.loadAndScanPage("-", shell::PageCommands::QuickLoad::Keep, base::LoadedBytes(std::move(m_bytes)));
}

} // namespace keyloom::cli
