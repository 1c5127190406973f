#pragma once

#include <filesystem>
#include <string>

namespace keyloom::testing {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    // Writes `bytes` to the named file and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// Reads a whole file as bytes ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);

// The path of a file under tests/data.
std::string fixturePath(const std::string& relative);

} // namespace keyloom::testing
