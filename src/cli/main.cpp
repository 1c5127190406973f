/*
 * Starts the command line program: installs the signal handling first, finds the folder the
 * program lies in, and passes the arguments without the program name to runCli, whose result
 * becomes the exit status.
 */
#include "CliRunner.h"
#include "CommandLine.h"
#include "base/SignalCleanup.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    keyloom::base::signalCleanup::install();
    keyloom::base::signalCleanup::guardMappedReads(
        "keyloom-cli: a page's file was cut short by another program while it was read; the command stopped,"
        " leaving any file it was writing as it was. Run it again once the page is complete.\n",
        keyloom::cli::kFileError);
    std::error_code error;
    // On Linux this link names the running program; if it cannot be read, argv[0] made absolute is
    // used.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        self = std::filesystem::absolute(argv[0], error);
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::ios::sync_with_stdio(false);
    return keyloom::cli::runCli(args, std::cout, std::cerr, self.parent_path().string());
}
