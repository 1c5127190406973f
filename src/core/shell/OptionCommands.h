#pragma once

#include "shell/ApplicationState.h"

#include <optional>
#include <string>

namespace keyloom::shell {

// The option controls: every check box, the word delimiters, the minimum
// number of matches, the file extension and the user's own keywords. They
// apply at the next scan or rebuild.
class OptionCommands {
public:
    explicit OptionCommands(ApplicationState& state) : m_state(state) {}

    // The click of an option's check box (base/OptionRegistry), or --set.
    void setFlag(bool base::OptionFlags::*flag, bool on);
    // The click of a check box the window keeps for itself.
    void setCheck(bool WindowChecks::*check, bool on);
    // The character set the next page is read in (empty: the page decides);
    // false, changing nothing, for an unknown name.
    bool setPageEncoding(const std::string& name);
    void setWordDelimiters(std::string text);
    void resetWordDelimiters();
    void setMinMatchesText(std::string text);
    void chooseFileExtension(const std::string& text);
    void setUserKeywords(std::string text);
    void clearUserKeywords();
    // The audit's rules as the Prefs tab writes them, "name=value" settings
    // separated by ";" or spaces. Kept only when every setting is one; otherwise
    // the first problem is given back and the rules stay as they were.
    std::optional<std::string> setAuditRules(const std::string& text);

private:
    ApplicationState& m_state;
};

} // namespace keyloom::shell
