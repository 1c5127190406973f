/*
 * Checks that a --set name on the command line reaches the one flag it stands for. runWith
 * registers a throwaway command on a fresh CommandLine, runs it with the given arguments and
 * copies the flags out from inside that command. The tests then compare those flags with the
 * registry's defaults, or look at the exit code and error text when the name has to be refused.
 */
#include "CommandLine.h"
#include "PageSession.h"

#include "base/OptionRegistry.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace keyloom::cli {
namespace {

struct Outcome {
    int code = -1;
    std::string err;
    base::OptionFlags flags; // as the command saw them
};

// Runs a command with the analysis options and keeps the settings it ran with.
Outcome runWith(const std::vector<std::string>& arguments)
{
    // The callbacks below hold this by reference, so it has to outlive line.run; when the inner
    // one is not reached, flags keeps its initial value.
    Outcome outcome;
    CommandLine line;
    CLI::App& command = line.addCommand("probe", "a command for the test", [&](const CliContext& context) {
        return withSettings(line.analysis(), context, [&](const shell::Application& app) {
            outcome.flags = app.flags();
            return 0;
        });
    });
    addAnalysisOptions(command, line.analysis());
    std::istringstream in;
    std::ostringstream out, err;
    std::vector<std::string> all = {"probe"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    outcome.code = line.run(all, {out, err, in, "."});
    outcome.err = err.str();
    return outcome;
}

TEST(SetOptionTest, EverySetNameChangesItsOwnFlagAndNoOther)
{
    for (const base::Option* option : base::flagOptions()) {
        if (option->setName.empty())
            continue;
        // The value away from the default is the one that shows: an option that is on by default
        // is set with =0, and then its own flag has to read false while the others keep their
        // defaults.
        const bool changed = !option->defaultFlag();
        const std::string name(option->setName);
        const Outcome outcome = runWith({"--set", name + "=" + (changed ? "1" : "0")});
        ASSERT_EQ(outcome.code, 0) << name << ": " << outcome.err;
        for (const base::Option* other : base::flagOptions())
            EXPECT_EQ(outcome.flags.*other->flag(), other == option ? changed : other->defaultFlag())
                << "--set " << name << " and " << other->control;
    }
}

TEST(SetOptionTest, OnlySetNamesAreTaken)
{
    // Check box names, preferences keys and the saving preferences are no --set names.
    for (const char* name : {"KeyWords_MinKeyWordMatches_Option", "WordMatch_UnicodeWords_CheckBox", "Keywords_Sorted",
                             "ShowChangesBeforeSaving", "SavePref_KeepBackupWhenSaving_CheckBox",
                             "TagsOption_USE_META_TITLE", "keywords_sortlist"}) {
        const Outcome outcome = runWith({"--set", std::string(name) + "=1"});
        EXPECT_EQ(outcome.code, kUsageError) << name;
        EXPECT_NE(outcome.err.find("unknown option flag: " + std::string(name)), std::string::npos) << outcome.err;
    }
}

} // namespace
} // namespace keyloom::cli
