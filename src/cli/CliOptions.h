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
    enum class Command { Report, Rebuild, Merge, Help, Version };
    enum class Summary { None, Csv, Json };
    Command command = Command::Help;
    bool json = false;
    bool jsonLines = false; // --format jsonl
    std::vector<std::string> paths; // report, merge: every PATH given (page is the first)
    // Many pages at once.
    unsigned jobs = 0; // 0: all cores
    bool jobsGiven = false;
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    std::optional<std::string> filesFrom; // "-": standard input
    std::optional<std::string> shard;     // "K/N"
    Summary summary = Summary::None;
    std::optional<std::string> summaryOutput;
    std::optional<std::string> failOn; // error, warning or notice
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
