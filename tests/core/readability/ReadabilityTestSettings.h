#pragma once

#include "audit/AuditRules.h"
#include "readability/Readability.h"

#include <string>
#include <string_view>

namespace keyloom::readability {

// Settings reading the word lists from the source tree, with the readability
// rules set by `rules` (a rule list as the option takes it; "" keeps the defaults).
inline ReadabilitySettings englishSettings(std::string_view rules = "")
{
    ReadabilitySettings settings;
    settings.dataFolder = std::string(KEYLOOM_SOURCE_DIR) + "/data/readability";
    settings.rules = audit::readRuleSettings(rules).rules;
    return settings;
}

} // namespace keyloom::readability
