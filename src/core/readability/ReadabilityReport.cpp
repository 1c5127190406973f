/*
 * Turns a finished Readability into plain text lines, each closed with the caller's line end,
 * computing nothing beyond the rounding of its figures.
 */
#include "readability/ReadabilityReport.h"

#include <cstdio>

namespace keyloom::readability {

namespace {

std::string oneDecimal(double value)
{
    char text[32];
    // Rounds to one digit, so 66.67 becomes "66.7"; snprintf cuts a text longer than 31 characters
    // instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

std::string readabilityReportBlock(const Readability& r, std::string_view lineEnd)
{
    const std::string end(lineEnd);
    std::string block;
    block += "Language: " + (r.language.empty() ? std::string("(none)") : r.language) + end;
    // The formula is checked first because without one the score is none too; only then does the
    // hyphenation flag choose between the two reasons for a missing score.
    if (r.formula.empty())
        block += "Score: no formula for this language" + end;
    else if (!r.score)
        block += "Score: " + r.formula + ", none (" +
                 (r.hyphenation ? std::string("no text") : "no hyphenation patterns for the language") + ")" + end;
    else
        block += "Score: " + r.formula + " " + oneDecimal(*r.score) + " (" + r.band + ")" + end;
    block += "Sentences: " + std::to_string(r.counts.sentences) + "  Words: " + std::to_string(r.counts.words) +
             "  Syllables: " + std::to_string(r.counts.syllables) + end;
    block += "Long sentences: " + oneDecimal(r.longSentenceShare) + " %  Passive: " + oneDecimal(r.passiveShare) +
             " %  Transitions: " + oneDecimal(r.transitionShare) + " %" + end;
    for (const audit::Finding& f : r.findings)
        block += std::string(audit::severityName(f.severity)) + " " + f.code + " (line " + std::to_string(f.line) +
                 ", column " + std::to_string(f.column) + "): " + f.message + end;
    return block;
}

} // namespace keyloom::readability
