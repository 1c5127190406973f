#include "audit/Finding.h"

#include <algorithm>

namespace keyloom::audit {

std::string_view severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Notice:
        break;
    }
    return "notice";
}

std::optional<Severity> severityFromName(std::string_view name)
{
    for (Severity s : {Severity::Notice, Severity::Warning, Severity::Error})
        if (severityName(s) == name)
            return s;
    return std::nullopt;
}

void sortFindings(std::vector<Finding>& findings)
{
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
}

void mergeFindings(std::vector<Finding>& into, const std::vector<Finding>& found)
{
    into.insert(into.end(), found.begin(), found.end());
    sortFindings(into);
}

} // namespace keyloom::audit
