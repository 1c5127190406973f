#include "CliRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace {

// Debian's documentation packages, when installed: a large real site each.
// python3-doc puts its pages under python3/html (a link to python3.X-doc/html).
std::vector<std::string> installedTrees()
{
    std::vector<std::string> trees;
    std::error_code error;
    for (const char* python : {"/usr/share/doc/python3/html", "/usr/share/doc/python3-doc/html"})
        if (std::filesystem::is_directory(python, error)) {
            trees.push_back(python);
            break;
        }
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

// check over each tree ends cleanly, and the findings across its links are the ones checked by
// hand: the Python pages link to whatsnew/changelog.html, which Debian ships compressed only
// (changelog.html.gz), the glossary has no anchors index-19 and index-20 that two index pages
// name, and a few pages no page links to; the PostgreSQL pages have no broken link or asset.
TEST(RealDocTrees, CheckEndsCleanlyWithTheFindingsCheckedByHand)
{
    const std::vector<std::string> trees = installedTrees();
    if (trees.empty())
        GTEST_SKIP() << "neither python3-doc nor postgresql-doc-* is installed";
    for (const std::string& tree : trees) {
        SCOPED_TRACE(tree);
        const auto run = keyloom::testing::runCli({"check", "--format", "json", tree});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const nlohmann::json document = nlohmann::json::parse(run.out);
        ASSERT_GT(document["pages"].size(), 100u);
        std::map<std::string, std::set<std::string>> found; // code -> messages
        for (const nlohmann::json& page : document["pages"])
            for (const nlohmann::json& finding : page["findings"]) {
                const std::string code = finding["code"];
                if (code == "link-broken" || code == "asset-missing" || code == "link-fragment-missing" ||
                    code == "page-orphan")
                    found[code].insert(code == "page-orphan" ? page["file"].get<std::string>()
                                                             : finding["message"].get<std::string>());
            }
        const bool python = tree.find("python3") != std::string::npos;
        if (!python) {
            EXPECT_TRUE(found["link-broken"].empty()) << *found["link-broken"].begin();
            EXPECT_TRUE(found["asset-missing"].empty()) << *found["asset-missing"].begin();
            continue;
        }
        ASSERT_FALSE(found["link-broken"].empty());
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(tree) / "whatsnew/changelog.html"));
        for (const std::string& message : found["link-broken"])
            EXPECT_NE(message.find("changelog.html"), std::string::npos) << message;
        EXPECT_TRUE(found["asset-missing"].empty()) << *found["asset-missing"].begin();
        for (const std::string& message : found["link-fragment-missing"])
            EXPECT_NE(message.find("glossary.html\" has no element named \"index-"), std::string::npos) << message;
        EXPECT_EQ(found["page-orphan"].count(tree + "/distutils/packageindex.html"), 1u);
    }
}

} // namespace
