// keyloom-cli stopped at each phase of rewriting a hard-linked page in place:
// SIGTERM, SIGINT and SIGHUP wait until the page holds the whole new bytes;
// after SIGKILL the whole new page is kept, the next run names it and refuses
// the page, and putting it back as the message says gives every link the new
// page. A test seam pauses the writer at the named phase.
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using keyloom::testing::CliRun;
using keyloom::testing::readFile;
using keyloom::testing::StartedProgram;
using keyloom::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

const char* const kPhases[] = {"temporary-written", "in-place-start", "in-place-half", "in-place-written"};

std::string oldPage()
{
    std::string page = "<html><head><title>Linked</title>\n<meta name=\"description\" content=\"old\">\n"
                       "</head><body>\n";
    while (page.size() < (256u << 10))
        page += "red shoes and blue socks, walking boots and sandals for every season\n";
    return page + "</body></html>\n";
}

// Writes over the file's own bytes, so that every link keeps seeing them.
void writeInPlace(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> leftoversIn(const fs::path& folder, const std::string& mark = ".keyloom-")
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(mark) != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

bool ignoredHere(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The rebuild stopped by `signal` while it waits at `phase`.
CliRun rebuildStoppedAt(const std::string& page, const std::string& phase, int signal, const fs::path& control)
{
    fs::remove_all(control);
    fs::create_directories(control);
    ::setenv("KEYLOOM_TEST_PAUSE_AT", (phase + ":" + control.string()).c_str(), 1);
    StartedProgram child =
        keyloom::testing::startCliProgram({"rebuild", page, "--field", "description=new", "--in-place"});
    ::unsetenv("KEYLOOM_TEST_PAUSE_AT");
    while (!fs::exists(control / "paused"))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    child.sendSignal(signal);
    std::ofstream(control / "go").put('\n');
    return child.finish();
}

} // namespace

TEST(HardLinkRewriteKill, EveryStopLeavesTheOldPageOrTheWholeNewOne)
{
    TempFolder folder;
    const std::string old = oldPage();
    const std::string page = folder.write("w.html", old);
    const fs::path link = folder.path() / "link.html";
    fs::create_hard_link(page, link);
    const fs::path control = folder.path().parent_path() / (folder.path().filename().string() + "-control");

    const CliRun wholeRun = keyloom::testing::runCliProgram({"rebuild", page, "--field", "description=new"});
    ASSERT_EQ(wholeRun.code, 0) << wholeRun.err;
    const std::string fresh = wholeRun.out;
    ASSERT_NE(fresh, old);

    int trials = 0;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        if (ignoredHere(signal))
            continue; // the program inherits that and keeps ignoring it
        for (const std::string phase : kPhases) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " at " + phase);
            writeInPlace(page, old);
            ASSERT_EQ(readFile(link), old);
            const CliRun stopped = rebuildStoppedAt(page, phase, signal, control);
            ++trials;
            EXPECT_EQ(stopped.signal, signal) << stopped.err;
            const bool pageTouched = phase != "temporary-written";
            const std::string now = readFile(page);
            EXPECT_EQ(readFile(link), now);

            if (signal != SIGKILL || !pageTouched) {
                // Held off until the rewrite was done, or stopped before the page was touched.
                EXPECT_EQ(now, pageTouched ? fresh : old);
                if (signal != SIGKILL) {
                    EXPECT_TRUE(leftoversIn(folder.path()).empty());
                }
                const CliRun next = keyloom::testing::runCliProgram({"report", page});
                EXPECT_EQ(next.code, 0) << next.err;
                continue;
            }
            // Killed while the page was rewritten: the whole new page is kept and named.
            const CliRun next = keyloom::testing::runCliProgram({"report", page});
            EXPECT_EQ(next.code, 1);
            const std::vector<std::string> kept = leftoversIn(folder.path(), ".keyloom-rewrite-");
            ASSERT_EQ(kept.size(), 1u);
            const fs::path keptFile = folder.path() / kept.front();
            EXPECT_NE(next.err.find(keptFile.string()), std::string::npos) << next.err;
            EXPECT_NE(next.err.find("cp '"), std::string::npos) << next.err;
            EXPECT_EQ(readFile(keptFile), fresh);
            const CliRun rebuildAgain = keyloom::testing::runCliProgram({"rebuild", page, "--in-place"});
            EXPECT_EQ(rebuildAgain.code, 1) << "a damaged page is not rebuilt again";

            // The restore the message gives.
            const CliRun restore = keyloom::testing::runProgram("cp", {keptFile.string(), page});
            ASSERT_EQ(restore.code, 0) << restore.err;
            fs::remove(keptFile);
            EXPECT_EQ(readFile(page), fresh);
            EXPECT_EQ(readFile(link), fresh);
            EXPECT_EQ(keyloom::testing::runCliProgram({"report", page}).code, 0);
        }
    }
    EXPECT_GE(trials, 8) << "SIGTERM and SIGKILL at every phase";
    fs::remove_all(control);
}
