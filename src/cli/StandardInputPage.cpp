#include "StandardInputPage.h"

#include <iterator>
#include <utility>

namespace keyloom::cli {

StandardInputPage::StandardInputPage(std::istream& in)
{
    if (in.peek() != std::istream::traits_type::eof())
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_readFailed = in.bad();
}

std::int64_t StandardInputPage::load(shell::PageCommands& pages, std::ostream& err)
{
    if (m_readFailed) {
        err << "keyloom-cli: the page from standard input could not be read\n";
        return -1;
    }
    return pages.loadAndScanPage("-", shell::PageCommands::QuickLoad::Keep, base::LoadedBytes(std::move(m_bytes)));
}

} // namespace keyloom::cli
