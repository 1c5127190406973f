#pragma once

#include "base/OptionFlags.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace keyloom::cli {

// One option that changes the program's settings, applied in command-line order
// after start-up.
struct SettingOption {
    enum class Kind { Dictionary, Keywords, IncludeWordCount, MinMatches, Delimiters, MetaTitle, Set };
    Kind kind;
    std::string value;                       // file, text, number or flag name
    bool base::OptionFlags::*flag = nullptr; // for Set: the flag of the name
    bool flagValue = false;                  // for Set
};

// The options shared by every command that analyses a page: where the settings
// come from and what changes them.
struct AnalysisOptions {
    std::string prefsFile;
    std::string encoding; // --encoding: the page's character set instead of what the page says
    std::vector<SettingOption> settings;
};

// Adds the analysis options to `app`, in their own group of the help. The root
// takes them before the command and each analysing command after it; all of
// them write into `into`, in the order they are given.
void addAnalysisOptions(CLI::App& app, AnalysisOptions& into);

} // namespace keyloom::cli
