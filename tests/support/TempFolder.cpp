/*
 * Gives a test a folder of its own by drawing random names until one can be created, and clears it
 * away in the destructor.
 */
#include "TempFolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace keyloom::testing {

TempFolder::TempFolder()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() / ("keyloom-test-" + std::to_string(random()));
        // False means the folder already exists, so another name is drawn; other errors throw and
        // end the loop.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            break;
        }
    }
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Owner rights come back first, since a folder a test made read-only could not be emptied. The
    // error code keeps the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string target = file(name);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    if (!out) // a test whose fixture is not there must not go on as if it were
        throw std::runtime_error("the test could not write " + target);
    return target;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string fixturePath(const std::string& relative)
{
    return std::string(KEYLOOM_SOURCE_DIR) + "/tests/data/" + relative;
}

} // namespace keyloom::testing
