/*
 * Wraps a CLI11 parser whose commands register themselves along with a runner. A run parses the
 * arguments, finds the command the parser recorded and calls the runner paired with it. Commands
 * must therefore be added before run. Help and version requests and parse errors arrive as
 * exceptions and are turned into output and an exit code here, and usage errors end in one message
 * that names the help to consult.
 */
#include "CommandLine.h"

#include "NearestName.h"

#include "keyloom/Version.h"

namespace keyloom::cli {

namespace {

// Long names only, with their dashes put back so they compare directly with what the user typed;
// short forms such as -h are left out.
std::vector<std::string> optionNames(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
    return names;
}

} // namespace

CommandLine::CommandLine() : m_root("keyloom-cli reports on and rebuilds the head tags of web pages.", "keyloom-cli")
{
    m_root.set_version_flag("--version", std::string("keyloom-cli ") + kVersionText, "print the version and exit");
    m_root.set_help_flag("-h,--help", "print this help and exit; COMMAND --help for a command's own");
    m_root.get_formatter()->label("SUBCOMMAND", "COMMAND");
    m_root.get_formatter()->label("Positionals", "Arguments");
    addAnalysisOptions(m_root, m_analysis);
    m_root.footer("Options may come before or after the command; --prefs=FILE and --prefs FILE are the same;\n"
                  "-- ends the options and a PAGE of - reads the page from standard input.\n"
                  "Exit status: 0 done, 1 a file could not be read or written, 2 bad usage,\n"
                  "3 the page's structure check failed (rebuild without --force).\n"
                  "Run 'keyloom-cli COMMAND --help' for a command, 'keyloom-cli flags' for the --set names.\n"
                  "Examples:\n"
                  "  keyloom-cli report page.html\n"
                  "  keyloom-cli --prefs my.prefs report --format=json page.html\n"
                  "  keyloom-cli rebuild page.html --field description='Oak tables' --output new.html");
}

// `m_root` owns the returned app, and `m_commands` keeps a plain pointer to it as the key by which
// run finds the runner.
CLI::App& CommandLine::addCommand(const std::string& name, const std::string& description, CommandRunner runner)
{
    CLI::App* command = m_root.add_subcommand(name, description);
    // Replaces the help flag a subcommand inherits from the root, whose description speaks of the
    // program.
    command->set_help_flag("-h,--help", "print this command's help and exit");
    m_commands.emplace_back(command, std::move(runner));
    return *command;
}

// Null until a command has been parsed. It also answers after a failed parse, because the parser
// records a command before reading its arguments.
CLI::App* CommandLine::chosenCommand() const
{
    const std::vector<CLI::App*> chosen = m_root.get_subcommands();
    return chosen.empty() ? nullptr : chosen.front();
}

int CommandLine::run(std::vector<std::string> args, const CliContext& context)
{
    if (!args.empty() && args.front() == "help") { // "help [COMMAND]" is COMMAND --help
        args.erase(args.begin());
        args.emplace_back("--help");
    }
    // CLI11 takes the arguments from the back of the vector, so the overload that accepts one
    // expects them in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        m_root.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // When a command was parsed, the root's help gives that command's help, so "report --help"
        // needs no case of its own.
        context.out << m_root.help();
        return kDone;
    } catch (const CLI::CallForAllHelp&) {
        context.out << m_root.help("", CLI::AppFormatMode::All);
        return kDone;
    } catch (const CLI::CallForVersion& version) {
        context.out << version.what() << '\n';
        return kDone;
    } catch (const CLI::ParseError& error) {
        // The help and version exceptions above derive from ParseError too, so this handler has to
        // come last.
        return usageError(describeParseError(error), context);
    }
    CLI::App* chosen = chosenCommand();
    if (!chosen)
        return usageError("no command given", context);
    for (const auto& [command, runner] : m_commands)
        if (command == chosen)
            return runner(context);
    // Reached when the parsed command has no runner, as for one added through root() instead of
    // addCommand.
    return usageError("no command given", context);
}

int CommandLine::usageError(const std::string& problem, const CliContext& context) const
{
    const CLI::App* chosen = chosenCommand();
    const std::string help = chosen ? "keyloom-cli " + chosen->get_name() + " --help" : "keyloom-cli --help";
    context.err << "keyloom-cli: " << problem << "; see '" << help << "'\n";
    return kUsageError;
}

std::string CommandLine::describeParseError(const CLI::ParseError& error) const
{
    // The parser's own text is replaced by one built from the first leftover argument, searched
    // for in the subcommands too.
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::vector<std::string> extras = m_root.remaining(true);
        if (!extras.empty())
            return describeExtra(extras.front());
    }
    // Recognised by the positional's name inside the message, so a command must call its
    // positional PAGE or PATH to get this wording.
    if (dynamic_cast<const CLI::RequiredError*>(&error) &&
        (std::string(error.what()).find("PAGE") != std::string::npos ||
         std::string(error.what()).find("PATH") != std::string::npos))
        return "no page given";
    return error.what();
}

std::string CommandLine::describeExtra(const std::string& extra) const
{
    const CLI::App* chosen = chosenCommand();
    const bool option = extra.size() > 1 && extra.front() == '-';
    if (option) {
        // Drops an attached value before comparing: "--formt=json" is looked up as "--formt".
        const std::string name = extra.substr(0, extra.find('='));
        std::vector<std::string> names = optionNames(m_root);
        if (chosen) {
            const std::vector<std::string> own = optionNames(*chosen);
            names.insert(names.end(), own.begin(), own.end());
        }
        return "unknown option: " + name + suggestion(name, names);
    }
    // Without a command, the leftover word was probably meant as one, so it is compared with the
    // command names.
    if (!chosen) {
        std::vector<std::string> commands;
        for (const auto& entry : m_commands)
            commands.push_back(entry.first->get_name());
        return "unknown command: " + extra + suggestion(extra, commands);
    }
    return "unexpected argument: " + extra + " (one page at a time)";
}

} // namespace keyloom::cli
