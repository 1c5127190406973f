/*
 * Turns CR LF line ends into LF by dropping a CR that an LF follows; a CR standing alone is kept.
 */
#include "LineEnds.h"

namespace keyloom::cli {

std::string withLineEnds(const std::string& report, const std::string& lineEnds)
{
    if (lineEnds == "crlf")
        return report;
    std::string text;
    text.reserve(report.size());
    for (std::size_t i = 0; i < report.size(); ++i)
        if (!(report[i] == '\r' && i + 1 < report.size() && report[i + 1] == '\n'))
            text += report[i];
    return text;
}

} // namespace keyloom::cli
