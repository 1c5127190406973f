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
    // Findings mostly come in order with a few added after them (a page's link findings, then those about the
    // page): the part in order is merged with the rest sorted, which is what sorting them all would give.
    const auto byOffset = [](const Finding& a, const Finding& b) { return a.offset < b.offset; };
    const auto rest = std::is_sorted_until(findings.begin(), findings.end(), byOffset);
    if (rest == findings.end())
        return;
    std::stable_sort(rest, findings.end(), byOffset);
    std::inplace_merge(findings.begin(), rest, findings.end(), byOffset);
}

void mergeFindings(std::vector<Finding>& into, const std::vector<Finding>& found)
{
    into.insert(into.end(), found.begin(), found.end());
    sortFindings(into);
}

} // namespace keyloom::audit
