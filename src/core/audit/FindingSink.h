#pragma once

// Where the checks put what they find: each finding gets the severity the rules
// give its code, and none is kept when its check is off.

#include "audit/AuditRules.h"
#include "audit/Finding.h"

#include <string>
#include <vector>

namespace keyloom::audit {

class FindingSink {
public:
    explicit FindingSink(const AuditRules& rules) : m_rules(rules) {}

    void add(std::string_view code, std::size_t offset, std::string message, std::string hint);
    const AuditThresholds& thresholds() const { return m_rules.thresholds(); }
    std::vector<Finding> take() { return std::move(m_findings); }

private:
    const AuditRules& m_rules;
    std::vector<Finding> m_findings;
};

} // namespace keyloom::audit
