#pragma once

#include "CommandLine.h"

// Each command of keyloom-cli registers itself here: one function per command,
// defined in commands/<Name>Command.cpp, called from registerAllCommands.
namespace keyloom::cli {

void registerReportCommand(CommandLine& line);
void registerRebuildCommand(CommandLine& line);
void registerFlagsCommand(CommandLine& line);
void registerFieldsCommand(CommandLine& line);
void registerCheckCommand(CommandLine& line);
void registerMergeCommand(CommandLine& line);
void registerLinksCommand(CommandLine& line);
void registerSitemapCommand(CommandLine& line);
void registerCrawlCommand(CommandLine& line);

// Every command, in the order the help lists them.
void registerAllCommands(CommandLine& line);

} // namespace keyloom::cli
