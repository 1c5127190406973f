// Readability's passages (long and passive sentences, long paragraphs, the
// places of its findings) and where they stand in another text of the page's
// body: the classic body text or the list of counted words.

#include "ReadabilityTestSettings.h"
#include "readability/PassagePlaces.h"
#include "readability/Readability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace keyloom::readability {
namespace {

ReadabilitySettings keeping(std::string_view rules = "")
{
    ReadabilitySettings settings = englishSettings(rules);
    settings.keepPassages = true;
    return settings;
}

// Whether the passage holds these words (lower case, separated by spaces) and no more.
bool holds(const Readability& r, const Passage& p, std::string_view words)
{
    std::vector<std::uint64_t> keys;
    for (std::size_t at = 0; at <= words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        keys.push_back(wordKey(words.substr(at, end - at)));
        at = end + 1;
    }
    return p.firstWord + p.wordCount <= r.passages.words.size() && keys.size() == p.wordCount &&
           std::equal(keys.begin(), keys.end(), r.passages.words.begin() + static_cast<std::ptrdiff_t>(p.firstWord));
}

const Passage* firstOf(const Readability& r, PassageKind kind)
{
    const auto& all = r.passages.passages;
    const auto found = std::find_if(all.begin(), all.end(), [&](const Passage& p) { return p.kind == kind; });
    return found == all.end() ? nullptr : &*found;
}

const Passage* passageOfFinding(const Readability& r, std::string_view code)
{
    for (std::size_t i = 0; i < r.findings.size(); ++i)
        if (r.findings[i].code == code)
            return r.passages.ofFinding[i] == kNoPassage ? nullptr : &r.passages.passages[r.passages.ofFinding[i]];
    return nullptr;
}

// A heading, a paragraph of a long sentence and a passive one, and a second paragraph.
const std::string kPage = "<html lang=en><body><nav>Home Shop</nav><h1>Oak Tables</h1>\n"
                          "<p>We build tables from oak that grows slowly in the hills and we dry every board for two "
                          "years before it is cut. The top was made by hand.</p>\n"
                          "<p>Ask us.</p></body></html>";

TEST(ReadabilityPassages, LongPassiveAndParagraphPassagesWithTheirFindings)
{
    const Readability r = analyseReadability(kPage, keeping("sentence-words=10 paragraph-words=20"));
    ASSERT_FALSE(r.passages.empty());
    EXPECT_EQ(r.passages.words.front(), wordKey("oak")); // headings are in the text, nav is not
    EXPECT_EQ(r.passages.words.size(), 2 + 29 + 2u);
    EXPECT_EQ(r.passages.ofFinding.size(), r.findings.size());

    const Passage* longSentence = firstOf(r, PassageKind::LongSentence);
    ASSERT_NE(longSentence, nullptr);
    EXPECT_TRUE(holds(r, *longSentence,
                      "we build tables from oak that grows slowly in the hills and we dry every board for two "
                      "years before it is cut"));
    EXPECT_EQ(kPage.substr(longSentence->offset, 8), "We build");
    const Passage* passive = firstOf(r, PassageKind::PassiveSentence);
    ASSERT_NE(passive, nullptr);
    EXPECT_TRUE(holds(r, *passive, "the top was made by hand"));
    const Passage* paragraph = firstOf(r, PassageKind::LongParagraph);
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->wordCount, 29u);
    EXPECT_EQ(paragraph->firstWord, longSentence->firstWord);

    EXPECT_EQ(passageOfFinding(r, "sentence-too-long"), longSentence);
    EXPECT_EQ(passageOfFinding(r, "paragraph-too-long"), paragraph);
    EXPECT_EQ(passageOfFinding(r, "passive-voice-high"), passive);
    EXPECT_EQ(passageOfFinding(r, "transition-words-low"), nullptr); // no place in the text
}

TEST(ReadabilityPassages, FindingsOfRunsGetPassagesOfTheirOwn)
{
    const std::string page = "<html lang=en><body><p>Cats sleep. Cats eat. Cats play. Dogs bark.</p>"
                             "<p>More words here for the run.</p></body></html>";
    const Readability r = analyseReadability(page, keeping("subheading-words=5"));
    const Passage* same = passageOfFinding(r, "sentences-same-start");
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->kind, PassageKind::SameStart);
    EXPECT_TRUE(holds(r, *same, "cats sleep cats eat cats play"));
    const Passage* run = passageOfFinding(r, "subheading-missing");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->kind, PassageKind::WithoutSubheading);
    EXPECT_EQ(run->firstWord, 0u);
    EXPECT_EQ(run->wordCount, 8u); // up to the end of the paragraph that passed the limit
}

TEST(ReadabilityPassages, NotKeptUnlessAsked)
{
    ReadabilitySettings settings = keeping("sentence-words=10");
    settings.keepPassages = false;
    const Readability r = analyseReadability(kPage, settings);
    EXPECT_FALSE(r.findings.empty());
    EXPECT_TRUE(r.passages.empty());
    EXPECT_TRUE(r.passages.passages.empty());
    EXPECT_TRUE(r.passages.ofFinding.empty());
}

// Keeping the passages reads the headings' words too; no figure or finding may change with it.
TEST(ReadabilityPassages, KeepingThemChangesNoFigureOrFinding)
{
    const std::string page = "<html lang=en><body><h1>Cats sleep a lot.</h1><p>Cats sleep. Cats eat. Cats play.</p>"
                             "<h2>Dogs</h2><p>Dogs bark. The ball was thrown by them.</p></body></html>";
    const std::string rules = "sentence-words=2 subheading-words=3 paragraph-words=4";
    ReadabilitySettings plain = keeping(rules);
    plain.keepPassages = false;
    const Readability without = analyseReadability(page, plain);
    const Readability with = analyseReadability(page, keeping(rules));
    EXPECT_EQ(with.counts.sentences, without.counts.sentences);
    EXPECT_EQ(with.counts.words, without.counts.words);
    EXPECT_EQ(with.counts.syllables, without.counts.syllables);
    EXPECT_EQ(with.counts.letters, without.counts.letters);
    EXPECT_EQ(with.counts.longWords, without.counts.longWords);
    EXPECT_EQ(with.score, without.score);
    EXPECT_EQ(with.longSentenceShare, without.longSentenceShare);
    EXPECT_EQ(with.passiveShare, without.passiveShare);
    EXPECT_EQ(with.transitionShare, without.transitionShare);
    ASSERT_EQ(with.findings.size(), without.findings.size());
    for (std::size_t i = 0; i < with.findings.size(); ++i) {
        EXPECT_EQ(with.findings[i].code, without.findings[i].code);
        EXPECT_EQ(with.findings[i].message, without.findings[i].message);
        EXPECT_EQ(with.findings[i].offset, without.findings[i].offset);
    }
    EXPECT_EQ(with.passages.words.front(), wordKey("cats")); // the heading's words come first
    EXPECT_EQ(with.passages.words.size(), 4u + 6u + 1u + 8u);
}

// The shown text's stretch, or "(none)".
std::u16string shownSpan(const std::u16string& shown, const std::optional<TextSpan>& span)
{
    return span ? shown.substr(span->begin, span->end - span->begin) : u"(none)";
}

TEST(ReadabilityPassages, PlacesInTheShownBodyText)
{
    const Readability r = analyseReadability(kPage, keeping("sentence-words=10 paragraph-words=20"));
    const Passage& passive = *firstOf(r, PassageKind::PassiveSentence);
    const Passage& longSentence = *firstOf(r, PassageKind::LongSentence);
    const std::u16string body = u"Home Shop Oak Tables We build tables from oak that grows slowly in the hills and we "
                                u"dry every board for two years before it is cut. The top was made by hand. Ask us.";
    struct Case {
        const char* what;
        std::u16string shown;
        const Passage& passage;
        std::u16string expected;
    };
    const Case cases[] = {
        {"the classic body, nav included", body, passive, u"The top was made by hand"},
        {"the long sentence in it", body, longSentence,
         body.substr(body.find(u"We build"), body.find(u" cut") + 4 - body.find(u"We build"))},
        {"the list of counted words, filter words left out", u"Oak, Tables, build, tables, top, made, hand, Ask",
         passive, u"top, made, hand"},
        {"a different first word", u"Home Shop Oak Tables. A top was made by hand.", passive, u"top was made by hand"},
        {"characters before it that take two UTF-16 units", u"\U0001F333\U0001F333 " + body, passive,
         u"The top was made by hand"},
        {"a text that does not hold it", u"Nothing of the kind", passive, u"(none)"},
        {"an empty text", u"", passive, u"(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownSpan(c.shown, PassagePlaces(r, c.shown).spanOf(c.passage)), c.expected) << c.what;
}

TEST(ReadabilityPassages, FarWordsAreTakenOnlyWhenTheNextFollows)
{
    // "top" stands far on in both texts: after it "was" follows in the first, not in the second.
    const Readability r = analyseReadability(kPage, keeping());
    const Passage& passive = *firstOf(r, PassageKind::PassiveSentence);
    std::u16string filler;
    for (int i = 0; i < 30; ++i)
        filler += u"x ";
    const std::u16string follows = filler + u"The top was made by hand.";
    EXPECT_EQ(shownSpan(follows, PassagePlaces(r, follows).spanOf(passive)), u"The top was made by hand");
    const std::u16string scattered = filler + u"the " + filler + u"top " + filler + u"was " + filler + u"made";
    EXPECT_EQ(PassagePlaces(r, scattered).wordsFound(), 0u);
}

// The list of counted words holds words the analysis does not read (the nav's)
// and lacks its filter words: a far word is followed there by the next word
// the list holds, however many filter words stand between them.
TEST(ReadabilityPassages, FarWordsInTheWordListFollowedPastFilterWords)
{
    const std::string page =
        "<html lang=en><body><nav>Home Shop Tables Chairs Beds Lamps Rugs Shelves Desks Stools "
        "Mirrors Clocks</nav><p>The cat is on the mat. The top was made by hand.</p></body></html>";
    const Readability r = analyseReadability(page, keeping());
    const Passage& passive = *firstOf(r, PassageKind::PassiveSentence);
    const std::u16string list = u"Home, Shop, Tables, Chairs, Beds, Lamps, Rugs, Shelves, Desks, Stools, Mirrors, "
                                u"Clocks, cat, mat, top, made, hand";
    const PassagePlaces places(r, list);
    EXPECT_EQ(places.wordsFound(), 5u);
    EXPECT_EQ(shownSpan(list, places.spanOf(passive)), u"top, made, hand");
    // The words after the far one are lacking up to the text's end: not followed.
    const std::u16string alone = list.substr(0, list.find(u", mat"));
    EXPECT_EQ(PassagePlaces(r, alone).wordsFound(), 0u);
}

} // namespace
} // namespace keyloom::readability
