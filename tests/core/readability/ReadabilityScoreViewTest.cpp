// How a readability is shown: the band's tone, the gauge's place and why a page has no score.

#include "readability/ScoreView.h"

#include <gtest/gtest.h>

namespace keyloom::readability {
namespace {

TEST(ReadabilityScoreView, BandTones)
{
    const std::pair<std::string_view, BandTone> cases[] = {
        {"very easy", BandTone::Easy},
        {"easy", BandTone::Easy},
        {"fairly easy", BandTone::Easy},
        {"standard", BandTone::Standard},
        {"fairly difficult", BandTone::Standard},
        {"difficult", BandTone::Difficult},
        {"very difficult", BandTone::Difficult},
    };
    for (const auto& [band, tone] : cases)
        EXPECT_EQ(toneOf(band), tone) << band;
}

// Ease is a fraction from 0 for hardest to 1 for easiest. Flesch 75 maps to 0.75, and scores
// beyond the scale are clamped: -12 gives 0 and 121 gives 1. LIX runs the other way, so 15 gives
// 1, 45 gives 0.5 and 80 gives 0.
TEST(ReadabilityScoreView, GaugeRunsFromHardestToEasiestOnEachScale)
{
    // formulaFor returns a pointer that is dereferenced unchecked, so the test relies on both
    // languages having a formula.
    const Formula& flesch = *formulaFor("en");
    const Formula& lix = *formulaFor("sv");
    const struct {
        const Formula& formula;
        double score;
        double ease;
    } cases[] = {{flesch, 75, 0.75}, {flesch, -12, 0}, {flesch, 121, 1}, {lix, 45, 0.5}, {lix, 15, 1}, {lix, 80, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(easeOf(c.formula, c.score), c.ease) << c.formula.name << " " << c.score;
}

TEST(ReadabilityScoreView, WhyThereIsNoScore)
{
    ReadabilitySettings settings;
    // The missing folder applies to every page below. The first page is English and has no
    // patterns either, yet its reason is the missing text, so that check comes before the one for
    // patterns.
    settings.hyphenationFolder = std::string(KEYLOOM_BINARY_DIR) + "/no-such-folder";
    const auto reason = [&](const std::string& page) { return noScoreReason(analyseReadability(page, settings)); };
    EXPECT_EQ(reason("<html lang=en><body><nav>Only a menu.</nav></body></html>"),
              "The page has no text to read outside navigation, header and footer.");
    EXPECT_EQ(reason("<html><body><p>Some text.</p></body></html>"),
              "The page names no language (<html lang>): set one to score its text.");
    EXPECT_EQ(reason("<html lang=ja><body><p>Some text.</p></body></html>"),
              "Keyloom has no readability formula for the page's language \"ja\".");
    EXPECT_EQ(reason("<html lang=en><body><p>Some text.</p></body></html>"),
              "No hyphenation patterns for \"en\" are installed: Flesch Reading Ease counts syllables.");
    // An empty reason means the page has a score.
    EXPECT_EQ(reason("<html lang=it><body><p>Il gatto dorme.</p></body></html>"), ""); // Gulpease counts letters
}

} // namespace
} // namespace keyloom::readability
