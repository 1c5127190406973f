/*
 * Maps a computed readability to display values by fixed rules, keeping no state.
 */
#include "readability/ScoreView.h"

#include <algorithm>

namespace keyloom::readability {

BandTone toneOf(std::string_view band)
{
    if (band == "very easy" || band == "easy" || band == "fairly easy")
        return BandTone::Easy;
    if (band == "standard" || band == "fairly difficult")
        return BandTone::Standard;
    // An empty or unknown band ends up here too.
    return BandTone::Difficult;
}

double easeOf(const Formula& formula, double score)
{
    if (formula.scale == Scale::Lix) {
        // Lower is easier: 20 (children's books) to 70 (law) span the bands.
        constexpr double kEasiest = 20, kHardest = 70;
        // A score of 45 gives (70 - 45) / 50 = 0.5; below 20 stays at 1, above 70 at 0.
        return std::clamp((kHardest - score) / (kHardest - kEasiest), 0.0, 1.0);
    }
    // Higher is easier here: 64 gives 0.64, a negative score 0.
    return std::clamp(score / 100.0, 0.0, 1.0);
}

std::string noScoreReason(const Readability& r)
{
    if (r.score && r.counts.words > 0)
        return "";
    // The order matters: each test relies on the earlier ones having failed, so the last return is
    // left with text and a formula but no score.
    if (r.counts.words == 0)
        return "The page has no text to read outside navigation, header and footer.";
    if (r.language.empty())
        return "The page names no language (<html lang>): set one to score its text.";
    if (r.formula.empty())
        return "Keyloom has no readability formula for the page's language \"" + r.language + "\".";
    return "No hyphenation patterns for \"" + r.language + "\" are installed: " + r.formula + " counts syllables.";
}

} // namespace keyloom::readability
