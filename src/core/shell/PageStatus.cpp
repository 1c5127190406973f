#include "shell/PageStatus.h"

namespace keyloom::shell {

LineEnds findLineEnds(std::string_view bytes, base::Progress& progress)
{
    constexpr std::size_t kBytesBetweenReports = 8 << 20;
    bool crLf = false;
    bool lf = false;
    bool cr = false;
    const std::size_t size = bytes.size();
    for (std::size_t at = 0; at < size; ++at) {
        if (at % kBytesBetweenReports == 0)
            progress.step(static_cast<std::int64_t>(at), static_cast<std::int64_t>(size));
        const char c = bytes[at];
        if (c == '\n') {
            lf = true;
        } else if (c == '\r') {
            if (at + 1 < size && bytes[at + 1] == '\n') {
                crLf = true;
                ++at;
            } else {
                cr = true;
            }
        } else {
            continue;
        }
        if (crLf + lf + cr > 1)
            return LineEnds::Mixed;
    }
    return crLf ? LineEnds::CrLf : lf ? LineEnds::Lf : cr ? LineEnds::Cr : LineEnds::None;
}

std::string_view lineEndsName(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::None:
        return "no line ends";
    case LineEnds::CrLf:
        return "CR LF";
    case LineEnds::Lf:
        return "LF";
    case LineEnds::Cr:
        return "CR";
    case LineEnds::Mixed:
        return "mixed line ends";
    }
    return "";
}

std::string groupedNumber(std::int64_t number)
{
    const std::string digits = std::to_string(number < 0 ? -number : number);
    std::string grouped = number < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace keyloom::shell
