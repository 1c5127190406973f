#include "CliOptions.h"

#include "base/OptionFlags.h"
#include "metatags/MetaFields.h"

#include <charconv>

namespace keyloom::cli {

const char* usageText()
{
    return "Usage:\n"
           "  keyloom-cli report  [OPTIONS] PAGE\n"
           "  keyloom-cli report  --format json [OPTIONS] PAGE\n"
           "  keyloom-cli rebuild [OPTIONS] PAGE [--field NAME=VALUE]... [--output FILE] [--force]\n"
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
           "Exit codes: 0 done, 1 file error, 2 bad usage, 3 structure check failed.\n";
}

namespace {

bool splitAssignment(const std::string& text, std::string& name, std::string& value)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    name = text.substr(0, equals);
    value = text.substr(equals + 1);
    return true;
}

bool parseMinMatches(const std::string& text)
{
    int number = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    return problem == std::errc() && end == text.data() + text.size() && number >= 1 && number <= 99;
}

} // namespace

std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error)
{
    CliOptions options;
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    const std::string& command = args[0];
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
    else {
        error = "unknown command: " + command;
        return std::nullopt;
    }
    const bool rebuild = options.command == CliOptions::Command::Rebuild;

    base::OptionFlags probe;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            options.settings.push_back({Kind::MinMatches, text});
        } else if (arg == "--set") {
            std::string name, flag;
            if (!value(text))
                return std::nullopt;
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
            if (text != "json" && text != "text") {
                error = "unknown format: " + text;
                return std::nullopt;
            }
            options.json = text == "json";
        } else if (arg == "--field" && rebuild) {
            std::string name, fieldValue;
            if (!value(text))
                return std::nullopt;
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
            options.force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option: " + arg;
            return std::nullopt;
        } else if (options.page.empty()) {
            options.page = arg;
        } else {
            error = "more than one page given: " + arg;
            return std::nullopt;
        }
    }
    if (options.page.empty()) {
        error = "no page given";
        return std::nullopt;
    }
    return options;
}

} // namespace keyloom::cli
