#pragma once

// Running keyloom-cli from a test: its code in this process, or the built
// executable as a program. Both give the same ProgramRun, so the two can be
// compared. For the tests that link keyloom_cli_lib and know the executable.

#include "CliRunner.h"
#include "ProgramRun.h"

#include <sstream>
#include <string>
#include <vector>

#ifndef KEYLOOM_CLI_PATH
#error "CliRun.h needs KEYLOOM_CLI_PATH, the path of the built keyloom-cli"
#endif

namespace keyloom::testing {

using CliRun = ProgramRun;

// keyloom-cli's code run in this process with the dictionary and documents
// built beside the executables; `input` is what the page "-" reads.
inline CliRun runCli(const std::vector<std::string>& args, const std::string& input = "")
{
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in(input);
    const int code = keyloom::cli::runCli(args, out, err, std::string(KEYLOOM_BINARY_DIR) + "/bin", in);
    return {code, 0, out.str(), err.str()};
}

// The built keyloom-cli run as a program.
inline CliRun runCliProgram(const std::vector<std::string>& args, const ProgramSetup& setup = {})
{
    return runProgram(KEYLOOM_CLI_PATH, args, setup);
}

inline StartedProgram startCliProgram(const std::vector<std::string>& args, const ProgramSetup& setup = {})
{
    return StartedProgram(KEYLOOM_CLI_PATH, args, setup);
}

} // namespace keyloom::testing
