// The harness that runs programs for the command-line tests.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <system_error>

using keyloom::testing::ProgramRun;
using keyloom::testing::ProgramSetup;
using keyloom::testing::runProgram;

TEST(ProgramRun, ArgumentsArriveAsTheyAreWithoutAShell)
{
    const ProgramRun run = runProgram("printf", {"%s|", "two words", "'quoted'", "$HOME", "*", "a;b", ""});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "two words|'quoted'|$HOME|*|a;b||");
}

TEST(ProgramRun, InputOutputErrorsAndTheEnd)
{
    ProgramSetup setup;
    setup.input = std::string(1 << 20, 'x') + "end"; // more than a pipe holds, in and out
    const ProgramRun run = runProgram("sh", {"-c", "cat; echo said >&2; exit 3"}, setup);
    EXPECT_TRUE(run.exited());
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.out, *setup.input);
    EXPECT_EQ(run.err, "said\n");

    // Without input the program reads an empty standard input, never the test's.
    EXPECT_EQ(runProgram("cat", {}).out, "");
    // A program that stops reading leaves the rest of its input unread.
    EXPECT_EQ(runProgram("true", {}, setup).code, 0);

    const ProgramRun killed = runProgram("sh", {"-c", "kill -TERM $$"});
    EXPECT_FALSE(killed.exited());
    EXPECT_EQ(killed.signal, SIGTERM);
    EXPECT_EQ(killed.code, -1);
}

TEST(ProgramRun, AProgramThatCannotRunThrows)
{
    EXPECT_THROW(runProgram("/nonexistent/program", {}), std::system_error);
    EXPECT_THROW(runProgram("no-such-program-anywhere", {}), std::system_error);
    ProgramSetup setup;
    setup.outputFile = "/nonexistent/folder/out";
    EXPECT_THROW(runProgram("true", {}, setup), std::system_error);
}
