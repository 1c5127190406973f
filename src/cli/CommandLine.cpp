/*
 * Turns the program's arguments into a call of one command's runner, on top of a CLI11 parser. The
 * constructor sets up the program's options, addCommand() gives a command its subparser and stores
 * the runner beside it, and run() rewrites the arguments, parses them and calls the runner of the
 * chosen subparser. Help and version requests end with kDone, while a failed parse becomes one
 * line on the error stream that points to the help to read. Commands must be added before run(),
 * because the rewriting looks words up among their names and options.
 */
#include "CommandLine.h"

#include "NearestName.h"

#include "keyloom/Version.h"

#include <algorithm>
#include <memory>

namespace keyloom::cli {

namespace {

// Long names only, with the dashes put back because CLI11 stores them without; describeExtra()
// uses them as candidates for a suggestion, so a short name such as -h is not among these.
std::vector<std::string> optionNames(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
    return names;
}

// A lone "-" is a value, the page on standard input, so at least one more character is needed.
bool isOptionWord(const std::string& word) { return word.size() > 1 && word.front() == '-'; }

// The option named by `word` ("--name" or "--name=value") on `app`, or null.
const CLI::Option* optionOf(const CLI::App& app, const std::string& word)
{
    // Without an '=' find() gives npos and substr() keeps the whole word; --format=json gives
    // --format.
    const std::string name = word.substr(0, word.find('='));
    return app.get_option_no_throw(name);
}

// Whether the next word belongs to the option: no when a value already follows an '=', and no for
// a flag, whose type size is zero.
bool takesValue(const CLI::Option& option, const std::string& word)
{
    return word.find('=') == std::string::npos && option.get_type_size_max() > 0;
}

// The help in one style: an option with an optional value reads --backup[=SUFFIX],
// a choice reads a|b|c, and whether an argument is needed is said in words.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_name(const CLI::Option* option, bool positional) const override
    {
        std::string name = CLI::Formatter::make_option_name(option, positional);
        // Cuts each part in braces, so that a name like --backup{.bak} reads --backup. An opening
        // brace without a closing one must end the loop, which would otherwise find the same brace
        // forever.
        for (std::size_t open = name.find('{'); open != std::string::npos; open = name.find('{')) {
            const std::size_t close = name.find('}', open);
            if (close == std::string::npos)
                break;
            name.erase(open, close - open + 1);
        }
        return name;
    }

    std::string make_option_opts(const CLI::Option* option) const override
    {
        std::string opts = CLI::Formatter::make_option_opts(option);
        constexpr std::string_view kRequired = " REQUIRED";
        if (opts.ends_with(kRequired))
            opts.erase(opts.size() - kRequired.size());
        // The base text has a space before the type name; dropping it joins a type written as
        // [=SUFFIX] to the option's name.
        if (opts.starts_with(" [="))
            opts.erase(0, 1);
        return opts;
    }
};

} // namespace

CommandLine::CommandLine() : m_root("keyloom-cli reports on and rebuilds the head tags of web pages.", "keyloom-cli")
{
    m_root.set_version_flag("--version", std::string("keyloom-cli ") + kVersionText, "print the version and exit");
    m_root.set_help_flag("-h,--help", "print this help and exit; COMMAND --help for a command's own");
    // Set before any command is added, since a CLI11 subcommand takes over its parent's formatter
    // when it is created.
    m_root.formatter(std::make_shared<HelpFormatter>());
    m_root.get_formatter()->label("SUBCOMMAND", "COMMAND");
    m_root.get_formatter()->label("Positionals", "Arguments");
    addAnalysisOptions(m_root, m_analysis);
    m_root.footer("A command's options may come before or after the command; --prefs=FILE and --prefs FILE are\n"
                  "the same; -- ends the options and a PAGE of - reads the page from standard input.\n"
                  "Exit status: 0 done, 1 a file could not be read or written, 2 bad usage,\n"
                  "3 the page's structure check failed (rebuild without --force),\n"
                  "4 a finding at or above --fail-on (report, check).\n"
                  "Run 'keyloom-cli COMMAND --help' for a command, 'keyloom-cli flags' for the --set names.\n"
                  "Examples:\n"
                  "  keyloom-cli report page.html\n"
                  "  keyloom-cli --prefs my.prefs report --format=json page.html\n"
                  "  keyloom-cli rebuild page.html --field description='Oak tables' --output new.html");
}

CLI::App& CommandLine::addCommand(const std::string& name, const std::string& description, CommandRunner runner)
{
    CLI::App* command = m_root.add_subcommand(name, description);
    command->set_help_flag("-h,--help", "print this command's help and exit");
    command->footer(""); // a command's help ends with its own notes, not the program's
    // m_root owns the subparser; the address kept here is what run() compares with the chosen
    // command, and the name and option lookups go through it too.
    m_commands.emplace_back(command, std::move(runner));
    return *command;
}

// Null when no command was recognised, as before the parse. Called without arguments,
// get_subcommands() gives the commands seen while parsing, which usageError() also relies on after
// a parse that threw.
CLI::App* CommandLine::chosenCommand() const
{
    const std::vector<CLI::App*> chosen = m_root.get_subcommands();
    return chosen.empty() ? nullptr : chosen.front();
}

void CommandLine::addHelpCommand()
{
    // Listed with the commands; run() turns "help [COMMAND]" into --help before the parse.
    addCommand("help", "print the help of COMMAND, or this help", [](const CliContext&) { return kDone; });
}

std::vector<std::string> CommandLine::commandNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_commands)
        names.push_back(entry.first->get_name());
    return names;
}

// Moves the command's own options given before the command to just after it, so
// that they may stand on either side; the program's options (the analysis
// options among them) stay where they are, in their order.
std::vector<std::string> CommandLine::withCommandOptionsAfterCommand(const std::vector<std::string>& args) const
{
    // Tries each word that is a command's name as the command. With --output known to rebuild but
    // not to the program, {--output, new.html, rebuild, page.html} collects the first two words in
    // `moved` and gives {rebuild, --output, new.html, page.html}.
    for (std::size_t at = 0; at < args.size(); ++at) {
        const CLI::App* command = nullptr;
        for (const auto& entry : m_commands)
            if (entry.first->get_name() == args[at])
                command = entry.first;
        // With the command at position 0 nothing stands before it to move. Later candidates then
        // fail on that first word, which is no option, and the arguments come back unchanged.
        if (!command || at == 0)
            continue;
        std::vector<std::string> front, moved;
        bool fits = true;
        for (std::size_t i = 0; i < at && fits; ++i) {
            const std::string& word = args[i];
            const CLI::Option* own = isOptionWord(word) ? optionOf(m_root, word) : nullptr;
            const CLI::Option* theirs = isOptionWord(word) && !own ? optionOf(*command, word) : nullptr;
            if (!own && !theirs) {
                fits = false; // an unknown word or a positional: the parser says what is wrong
                break;
            }
            std::vector<std::string>& into = own ? front : moved;
            into.push_back(word);
            if (takesValue(own ? *own : *theirs, word)) {
                // In "--prefs report report page.html" the first report is the value of --prefs,
                // so this candidate is dropped and the second report is tried.
                if (++i >= at) {
                    fits = false; // the command's name is the option's value
                    break;
                }
                into.push_back(args[i]);
            }
        }
        if (!fits)
            continue; // this word is a value, not the command: a later one may be
        if (moved.empty())
            return args;
        front.push_back(args[at]);
        front.insert(front.end(), moved.begin(), moved.end());
        front.insert(front.end(), args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
        return front;
    }
    return args;
}

// "--output=" gives --output an empty value, as "--output ''" does; the parser
// would take the next word for it. An option whose value may be left out
// (--backup[=SUFFIX]) keeps its form.
std::vector<std::string> CommandLine::withEmptyValuesApart(const std::vector<std::string>& args) const
{
    // The command is not known before the parse, so an option of the program or of any command can
    // cause the split.
    std::vector<const CLI::App*> apps = {&m_root};
    for (const auto& entry : m_commands)
        apps.push_back(entry.first);
    std::vector<std::string> apart;
    for (const std::string& word : args) {
        bool split = false;
        // The first '=' must be the last character: --output= becomes --output and an empty word,
        // while --field=name= already has a value and is kept whole.
        if (word.size() > 3 && word.starts_with("--") && word.ends_with("=") && word.find('=') == word.size() - 1)
            for (const CLI::App* app : apps)
                if (const CLI::Option* option = optionOf(*app, word))
                    split = split || (option->get_type_size_max() > 0 && !option->get_type_name().starts_with("[="));
        if (!split) {
            apart.push_back(word);
            continue;
        }
        apart.push_back(word.substr(0, word.size() - 1));
        apart.emplace_back();
    }
    return apart;
}

int CommandLine::run(std::vector<std::string> args, const CliContext& context)
{
    // "help report" becomes "report --help"; help alone, "help help" and help before an option
    // become --help. An unknown name is refused here, where the command names are at hand for a
    // suggestion.
    if (!args.empty() && args.front() == "help") { // "help COMMAND" is COMMAND --help
        const std::vector<std::string> names = commandNames();
        const bool known = args.size() > 1 && std::find(names.begin(), names.end(), args[1]) != names.end();
        if (args.size() > 1 && !known && !isOptionWord(args[1]))
            return usageError("unknown command: " + args[1] + suggestion(args[1], names), context);
        if (known && args[1] != "help") {
            args.erase(args.begin());
            args.emplace_back("--help");
        } else {
            args = {"--help"};
        }
    }
    args = withEmptyValuesApart(withCommandOptionsAfterCommand(args));
    m_arguments = args;
    // CLI11 takes the words of a vector from its back, so they must be handed over in reverse
    // order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // In CLI11 the help and version requests derive from ParseError, so their handlers must stand
    // before the general one; otherwise --help would end as a usage error.
    try {
        m_root.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CLI11 passes this on to a command that was already chosen, so "report --help" prints
        // that command's help.
        context.out << m_root.help();
        return kDone;
    } catch (const CLI::CallForAllHelp&) {
        context.out << m_root.help("", CLI::AppFormatMode::All);
        return kDone;
    } catch (const CLI::CallForVersion& version) {
        context.out << version.what() << '\n';
        return kDone;
    } catch (const CLI::ParseError& error) {
        return usageError(describeParseError(error), context);
    }
    CLI::App* chosen = chosenCommand();
    if (!chosen)
        return usageError("no command given", context);
    for (const auto& [command, runner] : m_commands)
        if (command == chosen)
            return runner(context);
    return usageError("no command given", context);
}

// Once a command is chosen the message points to its own help, as in 'keyloom-cli report --help';
// before that, or for help itself, it points to the program's.
int CommandLine::usageError(const std::string& problem, const CliContext& context) const
{
    const CLI::App* chosen = chosenCommand();
    const bool ownHelp = chosen && chosen->get_name() != "help";
    const std::string help = ownHelp ? "keyloom-cli " + chosen->get_name() + " --help" : "keyloom-cli --help";
    context.err << "keyloom-cli: " << problem << "; see '" << help << "'\n";
    return kUsageError;
}

std::string CommandLine::describeParseError(const CLI::ParseError& error) const
{
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        // The argument true gathers the words left over in the subcommands as well as in the
        // program; the first one is reported.
        const std::vector<std::string> extras = m_root.remaining(true);
        if (!extras.empty())
            return describeExtra(extras.front());
    }
    // CLI11's text names the argument that is missing, so PAGE or PATH in it means the page;
    // another missing argument keeps the library's own words.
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
        // --formt=json is cut to --formt, then compared with the program's options and, once a
        // command is chosen, with that command's.
        const std::string name = extra.substr(0, extra.find('='));
        std::vector<std::string> names = optionNames(m_root);
        if (chosen) {
            const std::vector<std::string> own = optionNames(*chosen);
            names.insert(names.end(), own.begin(), own.end());
        }
        std::erase(names, name); // the name itself, when it belongs to another place, is no suggestion
        return "unknown option: " + name + suggestion(name, names);
    }
    if (!chosen)
        return "unknown command: " + extra + suggestion(extra, commandNames());
    // "--backup .orig": an option whose value is optional takes it only after "=",
    // so the word after it was taken for the page.
    for (std::size_t i = 0; i + 1 < m_arguments.size(); ++i) {
        // In "rebuild --backup .orig page.html" .orig filled the page argument and page.html is
        // the extra word; the pair found here lets the message show --backup=.orig.
        const std::string& option = m_arguments[i];
        const std::string& next = m_arguments[i + 1];
        const CLI::Option* known = isOptionWord(option) ? optionOf(*chosen, option) : nullptr;
        if (known && option.find('=') == std::string::npos && !isOptionWord(next) &&
            known->get_type_name().starts_with("[="))
            return "unexpected argument: " + extra + " (" + option + " takes its value after '=', as in " + option +
                   "=" + next + ")";
    }
    return "unexpected argument: " + extra + " (one page at a time)";
}

} // namespace keyloom::cli
