#pragma once

#include "AnalysisOptions.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace keyloom::cli {

enum ExitCode { kDone = 0, kFileError = 1, kUsageError = 2, kStructureError = 3, kFindingsFound = 4 };

// What a command works with once its command line is parsed.
struct CliContext {
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
    std::string programFolder;
};

// A command's work: returns the exit code.
using CommandRunner = std::function<int(const CliContext&)>;

// The parser of keyloom-cli: the program's own options, the shared analysis
// options and one subcommand per command. The help text comes from the same
// definitions. Commands add themselves with addCommand (see commands/Commands.h).
class CommandLine {
public:
    CommandLine();

    // Adds a command; the caller adds its options and positionals to the
    // returned app, binding them to state the runner shares.
    CLI::App& addCommand(const std::string& name, const std::string& description, CommandRunner runner);

    // Adds "help [COMMAND]", after the other commands.
    void addHelpCommand();

    // The options every analysing command shares; such a command calls
    // addAnalysisOptions(command, analysis()) so they are taken after it too.
    AnalysisOptions& analysis() { return m_analysis; }
    CLI::App& root() { return m_root; }

    // Parses `args` (after the program name) and runs the chosen command.
    int run(std::vector<std::string> args, const CliContext& context);

private:
    int usageError(const std::string& problem, const CliContext& context) const;
    std::string describeParseError(const CLI::ParseError& error) const;
    std::string describeExtra(const std::string& extra) const;
    CLI::App* chosenCommand() const;
    std::vector<std::string> commandNames() const;
    std::vector<std::string> withCommandOptionsAfterCommand(const std::vector<std::string>& args) const;
    std::vector<std::string> withEmptyValuesApart(const std::vector<std::string>& args) const;

    CLI::App m_root;
    AnalysisOptions m_analysis;
    std::vector<std::string> m_arguments; // as parsed, for the messages
    std::vector<std::pair<CLI::App*, CommandRunner>> m_commands;
};

} // namespace keyloom::cli
