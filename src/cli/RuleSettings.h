#pragma once

#include "audit/AuditRules.h"

#include <ostream>
#include <string>
#include <vector>

namespace keyloom::cli {

// Every name --rule takes: the thresholds, then the codes of the page checks
// and of the checks across a folder's links.
std::vector<std::string> ruleNames();

// Applies each --rule setting in order; false after telling on `err` why one
// is no setting (an unknown name gets the nearest one).
bool applyRuleSettings(audit::AuditRules& rules, const std::vector<std::string>& settings, std::ostream& err);

} // namespace keyloom::cli
