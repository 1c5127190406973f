/*
 * Turns the argument list into a CliOptions value, or into a message saying what is wrong with it.
 * The first argument fixes the command, and that choice decides which options the loop over the
 * rest accepts. Options that change settings are not applied here: they are queued in `settings`
 * in the order given. The others fill plain fields, where a repeated option replaces its earlier
 * value unless the field is a list. Checks that depend on several options run after the loop,
 * because options may come in any order.
 */
#include "CliOptions.h"

#include "base/OptionFlags.h"
#include "metatags/MetaFields.h"
#include "site/PageWalk.h"

#include <charconv>

namespace keyloom::cli {

// The text is written by hand and is not derived from the parser, so an option added to
// parseCliOptions has to be added here as well. The returned pointer is to a string literal and
// must not be freed.
const char* usageText()
{
    return "Usage:\n"
           "  keyloom-cli report  [OPTIONS] PAGE\n"
           "  keyloom-cli report  --format json [OPTIONS] PAGE\n"
           "  keyloom-cli rebuild [OPTIONS] PAGE [--field NAME=VALUE]... [--output FILE] [--force]\n"
           "  keyloom-cli report  [--format text|json|jsonl] [--jobs N] [--shard K/N] [OPTIONS] PATH...\n"
           "  keyloom-cli report  --summary csv|json [--summary-output FILE] [OPTIONS] PATH...\n"
           "  keyloom-cli merge   --summary csv|json [--summary-output FILE] SHARD.jsonl...\n"
           "  keyloom-cli --help | --version\n"
           "\n"
           "Options:\n"
           "  --prefs FILE          read settings from a preferences file\n"
           "  --dictionary FILE     use the words of FILE as the filter dictionary\n"
           "  --keywords TEXT       additional keywords, separated by commas\n"
           "  --include-word-count  add the unique word list to the report\n"
           "  --min-matches N       remove keywords with fewer than N body matches (1..99)\n"
           "  --delimiters TEXT     the characters that end a word\n"
           "  --meta-title          rebuild: also write a META title tag\n"
           "  --set NAME=0|1        set an option flag, e.g. KeyWords_SortList=0\n"
           "  --field NAME=VALUE    rebuild: set the field of META name NAME (pagetitle, description, ...)\n"
           "  --output FILE         rebuild: write the page to FILE instead of standard output\n"
           "  --force               rebuild: write even when the page's structure check fails\n"
           "\n"
           "Many pages (a PATH that is a folder stands for the pages below it):\n"
           "  --include GLOB        take the files matching GLOB (default *.htm and *.html, any case)\n"
           "  --exclude GLOB        leave out files and folders matching GLOB\n"
           "  --files-from FILE     also take the paths in FILE, one a line (- for standard input)\n"
           "  --jobs N              scan N pages at once (default: all cores)\n"
           "  --shard K/N           take share K of N of the pages (stable across machines)\n"
           "  --summary csv|json    print the site's summary instead of the reports\n"
           "  --summary-output FILE write the summary to FILE (the reports still go to standard output)\n"
           "  --fail-on SEVERITY    exit 4 when a finding of SEVERITY (error, warning, notice) or above is present\n"
           "\n"
           "Exit codes: 0 done, 1 file error, 2 bad usage, 3 structure check failed, 4 findings at --fail-on.\n";
}

namespace {

// Splits at the first '=', so the value may itself contain one: "description=a=b" gives
// "description" and "a=b". The value may be empty, the name may not. On failure `name` and `value`
// are left as they were.
bool splitAssignment(const std::string& text, std::string& name, std::string& value)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    name = text.substr(0, equals);
    value = text.substr(equals + 1);
    return true;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "5x" leaves `end` short of the text's end and is refused. Empty text, a leading space or '+',
// and a number too large for int fail as well, while "07" passes as 7.
bool parseMinMatches(const std::string& text)
{
    int number = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    return problem == std::errc() && end == text.data() + text.size() && number >= 1 && number <= 99;
}

} // namespace

// Stops at the first problem, so `error` describes the leftmost bad argument; the checks after the
// loop run only when each argument was accepted by itself. On success `error` is not touched.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error)
{
    CliOptions options;
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    const std::string& command = args[0];
    // Help and version are recognised only as the first argument, and they return at once, so
    // whatever follows them is not examined.
    if (command == "--help" || command == "-h" || command == "help") {
        options.command = CliOptions::Command::Help;
        return options;
    }
    if (command == "--version") {
        options.command = CliOptions::Command::Version;
        return options;
    }
    if (command == "report")
        options.command = CliOptions::Command::Report;
    else if (command == "rebuild")
        options.command = CliOptions::Command::Rebuild;
    else if (command == "merge")
        options.command = CliOptions::Command::Merge;
    else {
        error = "unknown command: " + command;
        return std::nullopt;
    }
    // Report and merge accept the same options; rebuild has its own. An option given to the wrong
    // command matches no branch below and ends up as "unknown option".
    const bool rebuild = options.command == CliOptions::Command::Rebuild;

    // Serves only to look up flag names for --set; no flag is changed in it.
    base::OptionFlags probe;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again. The value is taken even when it starts with '-', which lets
        // "--files-from -" work. `arg` still refers to the option itself after `i` has moved.
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        using Kind = SettingOption::Kind;
        if (arg == "--prefs") {
            if (!value(options.prefsFile))
                return std::nullopt;
        } else if (arg == "--dictionary" || arg == "--keywords" || arg == "--delimiters") {
            if (!value(text))
                return std::nullopt;
            const Kind kind = arg == "--dictionary" ? Kind::Dictionary
                              : arg == "--keywords" ? Kind::Keywords
                                                    : Kind::Delimiters;
            // Appended rather than merged, so a repeated option keeps both entries and their order
            // relative to the other settings.
            options.settings.push_back({kind, text});
        } else if (arg == "--include-word-count") {
            options.settings.push_back({Kind::IncludeWordCount, ""});
        } else if (arg == "--meta-title") {
            options.settings.push_back({Kind::MetaTitle, ""});
        } else if (arg == "--min-matches") {
            if (!value(text))
                return std::nullopt;
            if (!parseMinMatches(text)) {
                error = "--min-matches takes a number from 1 to 99";
                return std::nullopt;
            }
            // The number was parsed only to check it; the setting carries the original text.
            options.settings.push_back({Kind::MinMatches, text});
        } else if (arg == "--set") {
            std::string name, flag;
            if (!value(text))
                return std::nullopt;
            // A missing '=' and an unknown name give the same message, quoting the whole argument.
            // With "KeyWords_SortList=0" the name is looked up first, and only then is "0"
            // checked.
            if (!splitAssignment(text, name, flag) || !base::findFlagByName(probe, name)) {
                error = "unknown option flag: " + text;
                return std::nullopt;
            }
            if (flag != "0" && flag != "1") {
                error = "--set " + name + " takes 0 or 1";
                return std::nullopt;
            }
            options.settings.push_back({Kind::Set, name, flag == "1"});
        } else if (arg == "--format" && !rebuild) {
            if (!value(text))
                return std::nullopt;
            if (text != "json" && text != "text" && text != "jsonl") {
                error = "unknown format: " + text;
                return std::nullopt;
            }
            // Both flags are assigned each time, so the last --format wins: "jsonl" followed by
            // "text" leaves both false.
            options.json = text == "json";
            options.jsonLines = text == "jsonl";
        } else if (!rebuild && (arg == "--include" || arg == "--exclude")) {
            if (!value(text))
                return std::nullopt;
            (arg == "--include" ? options.includes : options.excludes).push_back(text);
        } else if (!rebuild && arg == "--files-from") {
            if (!value(text))
                return std::nullopt;
            options.filesFrom = text;
        } else if (!rebuild && arg == "--jobs") {
            if (!value(text))
                return std::nullopt;
            // Parsed straight into the unsigned field, for which from_chars accepts no minus sign,
            // so "-1" is refused rather than wrapped round. Zero is refused too, because 0 in
            // `jobs` already stands for all cores when the option is absent.
            const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), options.jobs);
            if (problem != std::errc() || end != text.data() + text.size() || options.jobs == 0 || options.jobs > 1024) {
                error = "--jobs takes a number from 1 to 1024";
                return std::nullopt;
            }
            options.jobsGiven = true;
        } else if (!rebuild && arg == "--shard") {
            if (!value(text))
                return std::nullopt;
            options.shard = text;
        } else if (!rebuild && arg == "--summary") {
            if (!value(text))
                return std::nullopt;
            if (text != "csv" && text != "json") {
                error = "--summary takes csv or json";
                return std::nullopt;
            }
            options.summary = text == "csv" ? CliOptions::Summary::Csv : CliOptions::Summary::Json;
        } else if (!rebuild && arg == "--summary-output") {
            if (!value(text))
                return std::nullopt;
            options.summaryOutput = text;
        } else if (!rebuild && arg == "--fail-on") {
            if (!value(text))
                return std::nullopt;
            if (text != "error" && text != "warning" && text != "notice") {
                error = "--fail-on takes error, warning or notice";
                return std::nullopt;
            }
            options.failOn = text;
        } else if (arg == "--field" && rebuild) {
            std::string name, fieldValue;
            if (!value(text))
                return std::nullopt;
            // Checking the name here means a misspelt field stops the command during parsing. An
            // empty value, as in "description=", is accepted. Repeated fields are all kept, in the
            // order given.
            if (!splitAssignment(text, name, fieldValue) || metatags::fieldIndex(name) < 0) {
                error = "unknown field: " + text;
                return std::nullopt;
            }
            options.fields.emplace_back(name, fieldValue);
        } else if (arg == "--output" && rebuild) {
            if (!value(text))
                return std::nullopt;
            options.output = text;
        } else if (arg == "--force" && rebuild) {
            // One of the few options without a value, so the next argument is read as usual.
            options.force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // This test has to follow the known options. A lone "-" has length 1 and passes on as
            // a page name, whereas "--" is reported as an unknown option.
            error = "unknown option: " + arg;
            return std::nullopt;
        } else if (options.page.empty()) {
            // The first page is stored twice: in `page`, and in `paths` beside those that follow.
            // Rebuild leaves this branch only once, since a second page is an error for it.
            options.page = arg;
            options.paths.push_back(arg);
        } else if (!rebuild) {
            options.paths.push_back(arg);
        } else {
            error = "more than one page given: " + arg;
            return std::nullopt;
        }
    }
    // A list from --files-from can stand in for a page on the command line. Rebuild does not
    // accept that option, so it needs a page.
    if (options.page.empty() && !options.filesFrom) {
        error = "no page given";
        return std::nullopt;
    }
    if (options.command == CliOptions::Command::Merge && options.summary == CliOptions::Summary::None) {
        error = "merge needs --summary csv|json";
        return std::nullopt;
    }
    // Parsed here only to report a bad share as a usage error; the result is dropped and
    // `options.shard` keeps the text.
    if (options.shard) {
        site::Shard shard;
        if (!site::parseShard(*options.shard, shard)) {
            error = "--shard takes K/N with 1 <= K <= N";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace keyloom::cli
