#include "CliRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Debian's documentation packages, when installed: a large real site each.
std::vector<std::string> installedTrees()
{
    std::vector<std::string> trees;
    std::error_code error;
    if (std::filesystem::is_directory("/usr/share/doc/python3-doc/html", error))
        trees.push_back("/usr/share/doc/python3-doc/html");
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/doc", error))
        if (entry.path().filename().string().rfind("postgresql-doc-", 0) == 0 &&
            std::filesystem::is_directory(entry.path() / "html", error))
            trees.push_back((entry.path() / "html").string());
    return trees;
}

std::vector<std::string> csvRow(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.push_back(std::exchange(field, {}));
        else
            field += c;
    }
    fields.push_back(field);
    return fields;
}

// Every internal link the tree's edge list calls missing names no file there, and every asset
// it calls present is a file: the mapping of addresses agrees with the disk.
TEST(RealDocTrees, MissingLinksAreMissingOnDisk)
{
    const std::vector<std::string> trees = installedTrees();
    if (trees.empty())
        GTEST_SKIP() << "neither python3-doc nor postgresql-doc-* is installed";
    for (const std::string& tree : trees) {
        const auto run = keyloom::testing::runCli({"links", "--base-url", "https://docs.invalid/", tree});
        ASSERT_EQ(run.code, 0) << tree << run.err;
        std::istringstream rows(run.out);
        std::string line;
        std::getline(rows, line);
        std::size_t checked = 0;
        while (std::getline(rows, line)) {
            const std::vector<std::string> row = csvRow(line);
            ASSERT_EQ(row.size(), 7u) << line;
            if (row[5] != "internal" || (row[6] != "missing" && row[2] != "asset"))
                continue;
            std::string path = row[1].substr(std::string("https://docs.invalid/").size());
            path = path.substr(0, path.find_first_of("?#"));
            if (path.find('%') != std::string::npos || path.empty() || path.back() == '/')
                continue;
            const bool exists = std::filesystem::exists(std::filesystem::path(tree) / path);
            EXPECT_EQ(exists, row[6] != "missing") << line;
            ++checked;
        }
        EXPECT_GT(checked, 0u) << tree;
    }
}

} // namespace
