#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace keyloom::cli {

// One option that changes the program's settings, applied in command-line order
// after start-up.
struct SettingOption {
    enum class Kind { Dictionary, Keywords, IncludeWordCount, MinMatches, Delimiters, MetaTitle, Set };
    Kind kind;
    std::string value;      // file, text, number or flag name
    bool flagValue = false; // for Set
};

struct CliOptions {
    enum class Command { Report, Rebuild, Help, Version };
    Command command = Command::Help;
    bool json = false;
    bool force = false;
    std::string page;
    std::string prefsFile;
    std::optional<std::string> output;
    std::vector<SettingOption> settings;
    std::vector<std::pair<std::string, std::string>> fields; // META name, value
};

// Parses the arguments after the program name. On a usage error returns
// nullopt and sets `error` to what was wrong.
std::optional<CliOptions> parseCliOptions(const std::vector<std::string>& args, std::string& error);

const char* usageText();

} // namespace keyloom::cli
