/*
 * Passes one CommandLine through the commands' register functions in turn, and adds the help
 * command once the others are in place.
 */
#include "commands/Commands.h"

namespace keyloom::cli {

void registerAllCommands(CommandLine& line)
{
    registerReportCommand(line);
    registerRebuildCommand(line);
    registerMergeCommand(line);
    registerFlagsCommand(line);
    registerFieldsCommand(line);
    registerCheckCommand(line);
    registerLinksCommand(line);
    registerSitemapCommand(line);
    registerCrawlCommand(line);
    line.addHelpCommand();
}

} // namespace keyloom::cli
