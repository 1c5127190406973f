/*
 * Builds the CLI11 check for an option limited to a fixed list; its lambda returns an empty text
 * to accept a value, otherwise the complaint.
 */
#include "ChoiceArgument.h"

namespace keyloom::cli {

CLI::Validator oneOf(const std::vector<std::string>& choices)
{
    std::string listed;
    for (const std::string& choice : choices)
        listed += (listed.empty() ? "" : "|") + choice;
    return CLI::Validator(
        [member = CLI::IsMember(choices), listed](std::string& value) {
            return value.empty() ? "needs a value, one of " + listed : member(value);
        },
        "");
}

} // namespace keyloom::cli
