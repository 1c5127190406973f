#include "CliRunner.h"

#include "commands/Commands.h"

namespace keyloom::cli {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& programFolder,
           std::istream& in)
{
    CommandLine line;
    registerAllCommands(line);
    return line.run(args, {out, err, in, programFolder});
}

} // namespace keyloom::cli
