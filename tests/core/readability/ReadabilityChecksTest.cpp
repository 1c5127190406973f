// Readability's checks: what each finds, where, and what the thresholds change.

#include "ReadabilityTestSettings.h"
#include "readability/Readability.h"
#include "readability/Syllables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace keyloom::readability {
namespace {

// The codes in the order of the findings, printed when an assertion fails.
std::vector<std::string> codes(const Readability& r)
{
    std::vector<std::string> found;
    for (const audit::Finding& f : r.findings)
        found.push_back(f.code);
    return found;
}

// The cast makes the signed result of count_if comparable with the unsigned numbers in the tests.
std::size_t countOf(const Readability& r, std::string_view code)
{
    return static_cast<std::size_t>(
        std::count_if(r.findings.begin(), r.findings.end(), [&](const audit::Finding& f) { return f.code == code; }));
}

// Words "dog cat dog ..." with single spaces and no full stop: the caller adds the stop, so
// words(25) + "." is one sentence of exactly 25 words. It starts with "dog", which the tests look
// for at a finding's offset.
std::string words(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += (i ? " " : "") + std::string(i % 2 ? "cat" : "dog");
    return text;
}

// The page has four sentences, of 25, 3, 4 and 30 words. Two are long, which makes the share 50 %.
TEST(ReadabilityChecks, LongSentencesAreListedWhereTheyStandOnceTheyAreMoreThanTheShare)
{
    const std::string page = "<html lang=en><body>\n<p>" + words(25) + ". Then it rained. So we went home.</p>\n<p>" +
                             words(30) + ".</p></body></html>";
    const Readability r = analyseReadability(page, englishSettings());
    ASSERT_EQ(countOf(r, "sentence-too-long"), 2u) << ::testing::PrintToString(codes(r));
    // Gives 0 when another finding comes first, so the order is checked along with the line. Lines
    // count from 1, and the first paragraph follows the first line break.
    EXPECT_EQ(r.findings[0].code == "sentence-too-long" ? r.findings[0].line : 0u, 2u);
    // Searched from the end, to get the later of the two long sentences.
    const auto second = std::find_if(r.findings.rbegin(), r.findings.rend(),
                                     [](const audit::Finding& f) { return f.code == "sentence-too-long"; });
    EXPECT_EQ(second->line, 3u);
    EXPECT_EQ(second->column, 4u); // after "<p>"
    EXPECT_EQ(page.substr(second->offset, 3), "dog");
    EXPECT_NEAR(r.longSentenceShare, 50.0, 0.01);
    // Half the sentences are long: under a share of 60 % none is listed.
    EXPECT_EQ(countOf(analyseReadability(page, englishSettings("long-sentence-share=60")), "sentence-too-long"), 0u);
    EXPECT_EQ(countOf(analyseReadability(page, englishSettings("sentence-too-long=off")), "sentence-too-long"), 0u);
}

// Two paragraphs of 160 words make a run of 320 without a subheading, which is one finding; an h2
// between them leaves two runs of 160, and neither is reported.
TEST(ReadabilityChecks, ParagraphsSubheadingsAndSentenceStarts)
{
    const std::string longParagraph = "<p>" + words(160) + ".</p>";
    const Readability r = analyseReadability(
        "<html lang=en><body><h1>One</h1>" + longParagraph + longParagraph + "</body></html>", englishSettings());
    EXPECT_EQ(countOf(r, "paragraph-too-long"), 2u);
    EXPECT_EQ(countOf(r, "subheading-missing"), 1u);

    const Readability headed =
        analyseReadability("<html lang=en><body>" + longParagraph + "<h2>Two</h2>" + longParagraph + "</body></html>",
                           englishSettings("paragraph-words=200"));
    EXPECT_EQ(countOf(headed, "paragraph-too-long"), 0u);
    EXPECT_EQ(countOf(headed, "subheading-missing"), 0u);

    // Three sentences start with "The" and the fourth with "A". The run of 3 gives one finding,
    // not one for each sentence, and none once the limit is 4.
    const std::string starts =
        "<html lang=en><body><p>The cat ran. The dog sat. The sun set. A bird sang.</p></body></html>";
    EXPECT_EQ(countOf(analyseReadability(starts, englishSettings()), "sentences-same-start"), 1u);
    EXPECT_EQ(countOf(analyseReadability(starts, englishSettings("same-start=4")), "sentences-same-start"), 0u);
}

TEST(ReadabilityChecks, PassiveVoiceAndTransitionsFromTheLanguagesLists)
{
    const Readability passive = analyseReadability("<html lang=en><body><p>The ball was thrown by the boy. The cake "
                                                   "was eaten. However, we laughed.</p></body></html>",
                                                   englishSettings());
    // Two of three sentences are passive, and one of three, the one with "However", holds a
    // transition.
    EXPECT_NEAR(passive.passiveShare, 200.0 / 3, 0.01);
    EXPECT_NEAR(passive.transitionShare, 100.0 / 3, 0.01);
    EXPECT_EQ(countOf(passive, "passive-voice-high"), 1u);
    EXPECT_EQ(countOf(passive, "transition-words-low"), 0u);

    // The settings are the English ones here too, but the lists follow the page's lang attribute:
    // "wurde gebaut" is found by the German list. No sentence has a transition, so that share is 0
    // and is reported.
    const Readability german = analyseReadability(
        "<html lang=de><body><p>Das Haus wurde gebaut. Der Hund schläft. Die Katze spielt.</p></body></html>",
        englishSettings());
    EXPECT_NEAR(german.passiveShare, 100.0 / 3, 0.01);
    EXPECT_EQ(countOf(german, "transition-words-low"), 1u);

    // Italian has transitions but no passive list: its passive check is not made.
    const Readability italian =
        analyseReadability("<html lang=it><body><p>La casa è stata costruita.</p></body></html>", englishSettings());
    EXPECT_EQ(countOf(italian, "passive-voice-high"), 0u);
}

// What is left is "The cat sat.". Text let through from another element would raise the count; the
// nav alone would add three words.
TEST(ReadabilityChecks, NavigationHeaderFooterScriptAndTemplateTextIsLeftOut)
{
    const Readability r = analyseReadability(
        "<html lang=en><body><header>Site name here</header><nav>Home About Contact</nav>"
        "<p>The cat sat.</p><script>var x = 'a b c';</script><style>p { color: red }</style>"
        "<template><p>Hidden words here</p></template><footer>Copyright words</footer></body></html>",
        englishSettings());
    EXPECT_EQ(r.counts.words, 3u);
    EXPECT_EQ(r.counts.sentences, 1u);
}

// If the stops after "Mr." and "Ms." ended sentences, there would be four instead of two.
TEST(ReadabilityChecks, AbbreviationsDoNotEndASentence)
{
    const Readability r = analyseReadability(
        "<html lang=en><body><p>Mr. Smith met Ms. Jones on Monday. They talked.</p></body></html>", englishSettings());
    EXPECT_EQ(r.counts.sentences, 2u);
}

// Needs the hyphenation patterns installed on the system: without them the assertions on
// available() fail. They come before the counts because a counter without patterns does not fail
// but gives each word one syllable, as "xx" shows with 1 for "information" instead of 4.
TEST(Syllables, PatternFilesAreFoundPerLanguageAndWordsPartedByThem)
{
    EXPECT_NE(hyphenationFile(kSystemHyphenationFolder, "de"), "");
    EXPECT_EQ(hyphenationFile(kSystemHyphenationFolder, "xx"), "");
    const SyllableCounter english("en");
    ASSERT_TRUE(english.available());
    EXPECT_EQ(english.syllables("information"), 4u);
    EXPECT_EQ(english.syllables("cat"), 1u);
    const SyllableCounter russian("ru"); // patterns in KOI8-R
    ASSERT_TRUE(russian.available());
    // The word is UTF-8 here, so word and patterns have to be brought to one encoding before they
    // can match: кош-ка, two syllables.
    EXPECT_EQ(russian.syllables("кошка"), 2u);
    const SyllableCounter missing("xx");
    EXPECT_FALSE(missing.available());
    EXPECT_EQ(missing.syllables("information"), 1u);
}

} // namespace
} // namespace keyloom::readability
