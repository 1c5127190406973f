/*
 * Runs report over a small site in two shards and feeds the JSON Lines it prints back to merge.
 * The fixture makes both shards afresh for each test and keeps them as text, so a test can write
 * them out whole or damaged. Whole shards must merge without a word on the error stream. Damaged
 * ones must end with code 1, a message that says what is wrong, and an empty output.
 */
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using keyloom::testing::TempFolder;

namespace {

keyloom::testing::CliRun cli(const std::vector<std::string>& args) { return keyloom::testing::runCli(args); }

// Two whole shards of a run over three pages.
class MergeShards : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp, and GoogleTest then skips the test body, so the tests can
    // rely on two shards with at least one record each.
    void SetUp() override
    {
        std::filesystem::create_directories(folder.path() / "site");
        for (const char* name : {"a.html", "b.html", "c.html"})
            folder.write(std::string("site/") + name,
                         std::string("<html><head><title>") + name + "</title></head><body>oak ash</body></html>");
        // Shards are numbered from 1 on the command line, so shards[0] holds the output of 1/2.
        for (int k = 1; k <= 2; ++k) {
            const auto shard = cli(
                {"report", "--format", "jsonl", "--shard", std::to_string(k) + "/2", folder.path().string() + "/site"});
            ASSERT_EQ(shard.code, 0) << shard.err;
            shards.push_back(shard.out);
        }
        ASSERT_FALSE(shards[0].empty());
        ASSERT_FALSE(shards[1].empty());
    }

    keyloom::testing::CliRun merge(const std::vector<std::string>& files)
    {
        std::vector<std::string> args = {"merge", "--summary", "csv"};
        args.insert(args.end(), files.begin(), files.end());
        return cli(args);
    }

    // The first shard's first record with `from` in its summary replaced by `to`.
    std::string firstRecordWith(const std::string& from, const std::string& to)
    {
        std::string line = shards[0].substr(0, shards[0].find('\n') + 1);
        // The search starts at the summary, so a key of the same name earlier in the record stays
        // as it is.
        const std::size_t at = line.find(from, line.find("\"summary\":"));
        EXPECT_NE(at, std::string::npos) << line;
        // The old value moves to a spare key and the line stays valid JSON: "errors":0 with the
        // replacement "errors":-1,"x": becomes "errors":-1,"x":0. If the key was not found,
        // replace throws on npos and the test fails there.
        return line.replace(at, from.size(), to);
    }

    TempFolder folder;
    std::vector<std::string> shards;
};

TEST_F(MergeShards, WholeShardsMerge)
{
    const auto run = merge({folder.write("1.jsonl", shards[0]), folder.write("2.jsonl", shards[1])});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST_F(MergeShards, BadShardsAreRefusedWithTheFileAndLineAndNothingIsWritten)
{
    const std::string one = folder.write("1.jsonl", shards[0]);
    const std::string two = folder.write("2.jsonl", shards[1]);
    struct Case {
        std::vector<std::string> files;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{one, one}, one + ": line 1: gives the page "},
        {{one, folder.write("empty.jsonl", "")}, "empty.jsonl: holds no page"},
        {{one, folder.path().string() + "/gone.jsonl"}, "gone.jsonl: No such file or directory"},
        {{one, folder.write("cut.jsonl", shards[1].substr(0, shards[1].size() - 9))},
         "has no line end: the shard was cut off"},
        {{two, folder.write("huge.jsonl", firstRecordWith("\"size\":", "\"size\":1e300,\"x\":"))},
         "huge.jsonl: line 1: is not a page of report --format jsonl: \"size\" must be a whole number"},
        {{two, folder.write("negative.jsonl", firstRecordWith("\"errors\":", "\"errors\":-1,\"x\":"))},
         "negative.jsonl: line 1: is not a page of report --format jsonl: \"errors\" must be a whole number"},
        {{two, folder.write("typed.jsonl", firstRecordWith("\"title\":", "\"title\":7,\"x\":"))},
         "\"title\" must be a string"},
        {{two, folder.write("missing.jsonl", firstRecordWith("\"wordCount\":", "\"wordCounted\":"))},
         "has no \"wordCount\" in its summary"},
        {{two, folder.write("text.jsonl", shards[0] + "not json\n")},
         "text.jsonl: line " + std::to_string(std::count(shards[0].begin(), shards[0].end(), '\n') + 1) +
             ": is not a page"},
    };
    // The first file of each case is a whole shard, so an empty output shows that none of its
    // pages were printed before the fault in the second file was found.
    for (const Case& c : cases) {
        const auto run = merge(c.files);
        EXPECT_EQ(run.code, 1) << c.message;
        EXPECT_EQ(run.out, "") << c.message; // not even the header
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace
