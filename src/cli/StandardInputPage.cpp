/*
 * Copies standard input to a file in a new temporary folder and loads the page from there. The
 * constructor prints nothing on a failure: it leaves the reason in m_problem, which load looks at
 * first and reports.
 */
#include "StandardInputPage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace keyloom::cli {

StandardInputPage::StandardInputPage(std::istream& in)
{
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : temporary) / "keyloom-stdin-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in place. m_folder is set only once that has
    // worked, so the destructor removes no folder the object did not make.
    if (!::mkdtemp(pattern.data())) {
        m_problem = pattern + ": " + std::strerror(errno);
        return;
    }
    m_folder = pattern;
    std::ofstream file(m_folder + "/-", std::ios::binary);
    // Inserting an empty buffer sets failbit, so without this test an empty input would pass for a
    // failed write.
    if (in.peek() != std::istream::traits_type::eof())
        file << in.rdbuf();
    file.close();
    if (!file)
        m_problem = m_folder + "/-: could not be written";
}

StandardInputPage::~StandardInputPage()
{
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

std::int64_t StandardInputPage::load(shell::PageCommands& pages, std::ostream& err) const
{
    if (!m_problem.empty()) {
        err << "keyloom-cli: the page from standard input could not be kept: " << m_problem << '\n';
        return -1;
    }
    // The working folder is the page's only for the moment of the load, so that
    // its name is "-"; relative paths of the options mean what they said after.
    const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0 || ::chdir(m_folder.c_str()) != 0) {
        if (here >= 0)
            ::close(here);
        return pages.loadAndScanPage(m_folder + "/-", shell::PageCommands::QuickLoad::Keep);
    }
    // The working folder belongs to the whole process, so no other thread may resolve a relative
    // path during this call.
    const std::int64_t length = pages.loadAndScanPage("-", shell::PageCommands::QuickLoad::Keep);
    const bool back = ::fchdir(here) == 0;
    ::close(here);
    if (!back) {
        err << "keyloom-cli: could not return to the working folder: " << std::strerror(errno) << '\n';
        return -1;
    }
    return length;
}

} // namespace keyloom::cli
