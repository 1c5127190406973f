// keyloom-cli killed at many moments while it rebuilds a large page into a file
// that exists: the file is always the old or the complete new page, SIGTERM
// leaves no temporary file, and what SIGKILL leaves the next write removes.
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

using keyloom::testing::CliRun;
using keyloom::testing::readFile;
using keyloom::testing::StartedProgram;
using keyloom::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

std::string largePage()
{
    std::string page = "<html><head><title>Big</title>\n<meta name=\"description\" content=\"old\">\n</head><body>\n";
    while (page.size() < (6u << 20))
        page += "red shoes and blue socks, walking boots and sandals for every season\n";
    return page + "</body></html>\n";
}

// Starts keyloom-cli rebuilding `page` into `target`.
StartedProgram startRebuild(const std::string& page, const std::string& target)
{
    return keyloom::testing::startCliProgram({"rebuild", page, "--field", "description=new", "--output", target});
}

std::size_t temporaryFilesIn(const fs::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().find(".keyloom-") != std::string::npos;
    return count;
}

} // namespace

TEST(InterruptedWrite, TargetIsAlwaysTheOldOrTheWholeNewPage)
{
    TempFolder folder;
    const std::string page = folder.write("page.html", largePage());
    const std::string target = folder.file("target.html");
    const std::string old = "the old target page\n";

    // One run to its end gives the new bytes and how long a run takes.
    folder.write("target.html", old);
    const auto started = std::chrono::steady_clock::now();
    const CliRun finished = startRebuild(page, target).finish();
    const auto runTime = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(finished.exited() && finished.code == 0) << finished.err;
    const std::string fresh = readFile(target);
    ASSERT_NE(fresh, old);

    const int moments = 12;
    int oldSeen = 0;
    int newSeen = 0;
    for (int signal : {SIGTERM, SIGKILL}) { // SIGTERM first: what SIGKILL leaves is not its
        for (int i = 0; i < moments; ++i) {
            folder.write("target.html", old);
            StartedProgram child = startRebuild(page, target);
            std::this_thread::sleep_for(runTime * (i + 1) / moments);
            child.sendSignal(signal);
            child.finish();
            const std::string now = readFile(target);
            ASSERT_TRUE(now == old || now == fresh) << "signal " << signal << " at moment " << i;
            (now == old ? oldSeen : newSeen)++;
            if (signal == SIGTERM) {
                EXPECT_EQ(temporaryFilesIn(folder.path()), 0u) << "moment " << i;
            }
        }
    }
    EXPECT_GT(oldSeen, 0);
    const std::size_t leftByKill = temporaryFilesIn(folder.path());
    std::cout << "interrupted runs: " << oldSeen << " left the old page, " << newSeen << " the new one; " << leftByKill
              << " temporary files left by SIGKILL\n";

    // Whatever a SIGKILL left behind goes with the next write that completes.
    ASSERT_EQ(startRebuild(page, target).finish().code, 0);
    EXPECT_EQ(readFile(target), fresh);
    EXPECT_EQ(temporaryFilesIn(folder.path()), 0u);
}

// A large page is mapped from its file while it is rebuilt; written in place
// through one of its two links (so the file itself is rewritten, not replaced),
// both links get the whole new page, as a rebuild into another file gives it.
TEST(InterruptedWrite, AMappedPageRewrittenInPlaceThroughALink)
{
    TempFolder folder;
    std::string bytes = largePage();
    bytes.insert(bytes.find("</title>"), std::string(4000, 'x')); // the rebuilt page comes out shorter
    const std::string page = folder.write("page.html", bytes);
    const std::string link = folder.file("link.html");
    fs::create_hard_link(page, link);
    const std::string expected = folder.file("expected.html");
    const auto rebuild = [&](const std::vector<std::string>& args) {
        std::vector<std::string> all = {"rebuild", "--field", "pagetitle=Big"};
        all.insert(all.end(), args.begin(), args.end());
        return keyloom::testing::runCliProgram(all);
    };
    const CliRun intoOther = rebuild({page, "--output", expected});
    ASSERT_TRUE(intoOther.exited() && intoOther.code == 0) << intoOther.err;
    const std::string fresh = readFile(expected);
    ASSERT_LT(fresh.size(), bytes.size());

    const CliRun inPlace = rebuild({link, "--in-place"});
    ASSERT_TRUE(inPlace.exited() && inPlace.code == 0) << inPlace.err;
    EXPECT_EQ(fs::hard_link_count(page), 2u);
    EXPECT_TRUE(readFile(page) == fresh);
    EXPECT_TRUE(readFile(link) == fresh);
}
