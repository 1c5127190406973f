#include "CliRunner.h"

#include "commands/Commands.h"

#include "shell/Messages.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace keyloom::cli {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& programFolder,
           std::istream& in)
{
    CommandLine line;
    registerAllCommands(line);
    int code = kDone;
    try {
        code = line.run(args, {out, err, in, programFolder});
    } catch (const std::bad_alloc&) {
        err << "keyloom-cli: " << shell::messages::kOutOfMemory << '\n';
        return kFileError;
    }
    out.flush();
    if (out)
        return code;
    // A full disk or a closed pipe: say so instead of ending as if all was written.
    const int reason = errno;
    err << "keyloom-cli: could not write to standard output" << (reason != 0 ? ": " : "")
        << (reason != 0 ? std::strerror(reason) : "") << '\n';
    return code == kDone ? kFileError : code;
}

} // namespace keyloom::cli
