/*
 * Maps severities to their words and back; the way back compares with severityName itself, so both
 * directions share one spelling and an unknown word gives nothing.
 */
#include "audit/Finding.h"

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

} // namespace keyloom::audit
