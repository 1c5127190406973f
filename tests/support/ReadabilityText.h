#pragma once

#include "readability/Readability.h"

#include <sstream>
#include <string>

namespace keyloom::testing {

// Readability's figures and findings as text, so that two compare whole (and
// a difference shows).
inline std::string readabilityText(const readability::Readability& r)
{
    std::ostringstream out;
    out << r.language << ' ' << r.formula << ' ' << r.score.value_or(-1) << ' ' << r.band << ' ' << r.counts.words
        << ' ' << r.counts.sentences << ' ' << r.counts.syllables << ' ' << r.counts.letters << ' '
        << r.counts.longWords << ' ' << r.longSentenceShare << ' ' << r.passiveShare << ' ' << r.transitionShare;
    for (const audit::Finding& finding : r.findings)
        out << '\n' << finding.code << ' ' << finding.offset << ' ' << finding.message;
    return out.str();
}

} // namespace keyloom::testing
