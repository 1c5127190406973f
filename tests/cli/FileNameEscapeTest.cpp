#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

keyloom::testing::CliRun cli(const std::vector<std::string>& args) { return keyloom::testing::runCli(args); }

// A file name that is not valid UTF-8 reads the same in every report: each
// stray byte as \xHH, and in SARIF's addresses as the URI of the file's bytes.
TEST(FileNameEscape, OneSpellingInEveryReport)
{
    keyloom::testing::TempFolder folder;
    const std::string page = "<html><head><title>T</title></head><body>x</body></html>";
    folder.write("caf\xE9.html", page);
    folder.write("two.html", page); // the same title: a finding across pages names both
    const std::string site = folder.path().string();

    const auto csv = cli({"report", "--summary", "csv", site});
    EXPECT_NE(csv.out.find("\n" + site + "/caf\\xE9.html,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("site-duplicate-title (2 pages): " + site + "/caf\\xE9.html"), std::string::npos) << csv.out;

    const auto jsonl = cli({"report", "--format", "jsonl", site});
    EXPECT_NE(jsonl.out.find("\"file\":\"" + site + "/caf\\\\xE9.html\""), std::string::npos) << jsonl.out;

    const auto sarif = cli({"check", "--format", "sarif", site});
    EXPECT_NE(sarif.out.find("caf%E9.html"), std::string::npos);
    EXPECT_EQ(sarif.out.find("caf%C3%A9"), std::string::npos);
    EXPECT_EQ(sarif.out.find("caf%5C"), std::string::npos);

    const auto text = cli({"check", site});
    EXPECT_NE(text.out.find("    " + site + "/caf\\xE9.html\n"), std::string::npos) << text.out;
}

} // namespace
