// How readability cuts a page into sentences and words: a word that runs
// across a sentence's end, spellings in another case, the page's locale for
// lower case, and the same figures from many threads at once.

#include "readability/PageText.h"
#include "readability/Readability.h"
#include "readability/Syllables.h"
#include "readability/WordLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace keyloom::readability {
namespace {

// The pages made here have no lang attribute, so the language has to come from the settings. The
// data folder is built from the source folder, so the tests do not depend on the directory they
// run in.
ReadabilitySettings settingsFor(const std::string& language)
{
    ReadabilitySettings settings;
    settings.language = language;
    settings.dataFolder = std::string(KEYLOOM_SOURCE_DIR) + "/data/readability";
    return settings;
}

// The body goes in unescaped, as one paragraph, so markup characters in it would be read as
// markup.
Readability readabilityOf(const std::string& language, const std::string& body)
{
    return analyseReadability("<html><body><p>" + body + "</p></body></html>", settingsFor(language));
}

// The first finding with this code, or null. The pointer leads into r.findings, so the caller must
// keep the Readability in a variable for as long as it uses the pointer.
const audit::Finding* findingOf(const Readability& r, std::string_view code)
{
    const auto found =
        std::find_if(r.findings.begin(), r.findings.end(), [&](const audit::Finding& f) { return f.code == code; });
    return found == r.findings.end() ? nullptr : &*found;
}

// The figures expected of a text. Letters are characters, not bytes: the first Hebrew case has 8
// letters in 16 bytes of UTF-8.
struct CutCase {
    const char* language;
    const char* text;
    std::size_t sentences;
    std::size_t words;
    std::size_t letters;
};

TEST(ReadabilityCutting, SentencesAndWordsCountedByHand)
{
    // In the second case the sentences are "Go home.", "שלום.", "עולם and more." and "The end.",
    // with 2 + 4 + 4 + 4 + 3 + 4 + 3 + 3 = 27 letters. In the German case the stops of "Z. B." end
    // no sentence, but Z and B still count as words.
    const CutCase cases[] = {
        // Hebrew letters about a full stop are one word but end a sentence:
        // the sentence is "שלום." and the next "עולם".
        {"en", "שלום.עולם", 2, 2, 8},
        // ... and the sentences after them are cut as before.
        {"en", "Go home.שלום.עולם and more. The end.", 4, 8, 27},
        // Numbers and signs are no words; "3.5" ends no sentence.
        {"en", "It costs 3.5 euros - or 4! { } Fine.", 2, 5, 18},
        // A text without letters gives no sentence.
        {"en", "1.5 + 2 = 3.5. {}", 0, 0, 0},
        {"de", "Der Hund läuft. Z. B. hier.", 2, 6, 18},
    };
    for (const CutCase& c : cases) {
        const Readability r = readabilityOf(c.language, c.text);
        EXPECT_EQ(r.counts.sentences, c.sentences) << c.text;
        EXPECT_EQ(r.counts.words, c.words) << c.text;
        EXPECT_EQ(r.counts.letters, c.letters) << c.text;
    }
}

TEST(ReadabilityCutting, SpellingsInAnotherCaseAreTheSameWord)
{
    const Readability r = readabilityOf("en", "The cat ran. THE dog sat. The sun set. A bird WAS SEEN.");
    const audit::Finding* same = findingOf(r, "sentences-same-start");
    ASSERT_NE(same, nullptr);
    // "The", "THE" and "The" make one run of three, and the message gives the word in lower case.
    // The fourth sentence is the one passive of four, hence the 25 % below.
    EXPECT_NE(same->message.find("3 sentences in a row start with \"the\""), std::string::npos) << same->message;
    EXPECT_NEAR(r.passiveShare, 25.0, 0.01); // "WAS SEEN": the auxiliary and participle in capitals
}

TEST(ReadabilityCutting, LowerCaseFollowsThePagesLanguage)
{
    // Turkish lower-cases I as dotless ı; the English page after it must not
    // reuse that spelling.
    const std::string text = "IT runs. IT stops. IT waits.";
    // The order matters: Turkish goes first, so that a lower-case spelling kept from it would show
    // up in the English result.
    const Readability turkish = readabilityOf("tr", text);
    const Readability english = readabilityOf("en", text);
    ASSERT_NE(findingOf(turkish, "sentences-same-start"), nullptr);
    ASSERT_NE(findingOf(english, "sentences-same-start"), nullptr);
    // The quotes are part of the search, so the whole word has to match and not just a piece of
    // the message.
    EXPECT_NE(findingOf(turkish, "sentences-same-start")->message.find("\"ıt\""), std::string::npos);
    EXPECT_NE(findingOf(english, "sentences-same-start")->message.find("\"it\""), std::string::npos);
}

TEST(ReadabilityCutting, ManyThreadsGiveTheFiguresOfOne)
{
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"en", "The children play in the park. Every child has a ball. The information is on the table."},
        {"de", "Die Kinder spielen im Garten. Der Hund läuft schnell. Das Haus wurde gebaut."},
        {"ru", "Кошка спит на столе. Дети дома."},
        {"pl", "Kot śpi na kanapie. Dzieci bawią się w ogrodzie."},
        {"fr", "Les enfants jouent dans le jardin. Le chat dort sur le lit."},
    };
    // Joins the figures into one string, so that a whole result is compared at once. A page
    // without a score gets -1.
    const auto figures = [](const Readability& r) {
        return r.formula + " " + std::to_string(r.score.value_or(-1)) + " " + std::to_string(r.counts.words) + " " +
               std::to_string(r.counts.sentences) + " " + std::to_string(r.counts.syllables) + " " +
               std::to_string(r.findings.size());
    };
    // The expected results, made on this thread before the others start.
    std::vector<std::string> one;
    for (const auto& [language, text] : texts)
        one.push_back(figures(readabilityOf(language, text)));

    constexpr int kThreads = 6;
    // Sized before the threads start, and each thread adds to its own element alone, so no lock is
    // needed. The results are read after the joins.
    std::vector<std::vector<std::string>> many(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round)
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    // Thread 3 takes the texts as 3, 4, 0, 1, 2, so different languages are read
                    // at the same time.
                    const std::size_t k = (i + static_cast<std::size_t>(t)) % texts.size(); // each its own order
                    many[static_cast<std::size_t>(t)].push_back(
                        std::to_string(k) + figures(readabilityOf(texts[k].first, texts[k].second)));
                }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<std::string>& results : many)
        for (const std::string& result : results) {
            // The index was put in front as one digit, so this holds for at most ten texts.
            const std::size_t k = static_cast<std::size_t>(result[0] - '0');
            EXPECT_EQ(result.substr(1), one[k]);
        }
}

// A page large enough to be cut in parts on several threads: its figures are
// those of its paragraph times their number, and the runs that cross the parts'
// bounds (every sentence starts with "the"; no subheading) stay one run each.
TEST(ReadabilityCutting, ALargePageCutInPartsGivesTheFiguresOfOneRun)
{
    // 12 words in two sentences, the first passive and the second not. The page therefore has
    // 72,000 words and 12,000 sentences, and its passive share stays at the paragraph's 50 %.
    const std::string paragraph = "The cat was seen in the garden. The dog ran home quickly.";
    constexpr std::size_t kParagraphs = 6000; // about 350 KB of text
    std::string page = "<html><body>";
    for (std::size_t i = 0; i < kParagraphs; ++i)
        page += "<p>" + paragraph + "</p>\n";
    page += "</body></html>";
    ReadabilitySettings settings = settingsFor("en");
    // The word keys and passages checked at the end are there only when they are asked for.
    settings.keepPassages = true;
    const Readability large = analyseReadability(page, settings);
    const Readability one = readabilityOf("en", paragraph);

    EXPECT_EQ(large.counts.words, kParagraphs * one.counts.words);
    EXPECT_EQ(large.counts.sentences, kParagraphs * one.counts.sentences);
    EXPECT_EQ(large.counts.letters, kParagraphs * one.counts.letters);
    EXPECT_EQ(large.counts.syllables, kParagraphs * one.counts.syllables);
    EXPECT_EQ(large.counts.longWords, kParagraphs * one.counts.longWords);
    EXPECT_DOUBLE_EQ(large.passiveShare, one.passiveShare);
    EXPECT_DOUBLE_EQ(large.transitionShare, one.transitionShare);

    const auto countOf = [&](std::string_view code) {
        return std::count_if(large.findings.begin(), large.findings.end(),
                             [&](const audit::Finding& f) { return f.code == code; });
    };
    // A run broken at the bound between two parts would give two findings, or one with fewer than
    // the 12,000 sentences the message must name.
    EXPECT_EQ(countOf("sentences-same-start"), 1);
    EXPECT_EQ(countOf("subheading-missing"), 1);
    const audit::Finding* same = findingOf(large, "sentences-same-start");
    ASSERT_NE(same, nullptr);
    EXPECT_NE(same->message.find(std::to_string(large.counts.sentences) + " sentences in a row"), std::string::npos)
        << same->message;
    ASSERT_EQ(large.passages.words.size(), large.counts.words);
    // Word i must equal the word at the same place in the first paragraph, so a word lost or
    // doubled where two parts meet shifts all that follow and shows at once.
    for (std::size_t i = 0; i < large.passages.words.size(); ++i)
        ASSERT_EQ(large.passages.words[i], large.passages.words[i % one.counts.words]) << i;
    std::size_t passive = 0;
    for (const Passage& p : large.passages.passages)
        if (p.kind == PassageKind::PassiveSentence) {
            // The passive sentence opens its paragraph, so the third one (passive is 2) starts at
            // word 24. This also requires that passages come in text order and count their words
            // from the start of the page, not of their part.
            EXPECT_EQ(p.firstWord, passive * one.counts.words);
            ++passive;
        }
    EXPECT_EQ(passive, kParagraphs);
}

// The addresses are compared, not the contents: preloading and asking twice must lead to one
// counter. A language without patterns gets a counter too, one that is not available.
TEST(Syllables, PreloadedAndSharedCountersAreOneAndTheSame)
{
    preloadSyllableCounter("sv");
    const SyllableCounter& first = sharedSyllableCounter("sv");
    EXPECT_EQ(&first, &sharedSyllableCounter("sv"));
    EXPECT_TRUE(first.available());
    EXPECT_FALSE(sharedSyllableCounter("xx").available());
}

// "strengths" has one vowel and "x" has none, yet both count 1: a word never has 0 syllables.
// "information" at the end shows that longer words are still divided by the patterns.
TEST(Syllables, WordsWithFewerThanTwoVowelsHaveOneSyllable)
{
    for (const char* language : {"en", "sv", "ru"}) { // patterns in UTF-8, ISO-8859-1, KOI8-R
        const SyllableCounter& counter = sharedSyllableCounter(language);
        ASSERT_TRUE(counter.available()) << language;
        EXPECT_EQ(counter.syllables("strengths"), 1u) << language;
        EXPECT_EQ(counter.syllables("x"), 1u) << language;
    }
    EXPECT_EQ(sharedSyllableCounter("en").syllables("information"), 4u);
}

TEST(WordLists, SharedListsAreReadOnceAndHoldTheFiles)
{
    const std::string folder = std::string(KEYLOOM_SOURCE_DIR) + "/data/readability";
    // Held by reference across the next call, which must return the same object. The lists read
    // below are a separate copy, to compare the contents with.
    const WordLists& shared = sharedWordLists(folder, "en");
    EXPECT_EQ(&shared, &sharedWordLists(folder, "en"));
    const WordLists read = readWordLists(folder, "en");
    EXPECT_TRUE(shared.loaded);
    EXPECT_EQ(shared.passive.auxiliaries, read.passive.auxiliaries);
    EXPECT_EQ(shared.transitions.phrases, read.transitions.phrases);
    EXPECT_TRUE(shared.passive.isAuxiliary("was"));
    EXPECT_FALSE(shared.transitions.startingWith("however").empty());
    EXPECT_TRUE(shared.transitions.startingWith("cat").empty());
    // A language without files gives lists marked as not loaded, rather than an error.
    EXPECT_FALSE(sharedWordLists(folder, "xx").loaded);
}

// White space at the block's ends is dropped, and the run around the empty-looking <i> becomes one
// space although it spans three pieces of text.
TEST(PageText, WhiteSpaceRunsBecomeOneSpaceAcrossElements)
{
    const std::vector<TextBlock> blocks =
        readableBlocks("<html><body><p>  One \n\t two<b> three</b>four <i> </i> five  </p><h2>Head</h2></body></html>");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].text, "One two threefour five"); // no space between "three" and "four"
    EXPECT_FALSE(blocks[0].heading);
    // The offset is where the paragraph's content begins, 15, and not that of "One", which stands
    // two spaces later.
    EXPECT_EQ(blocks[0].offset, std::string("<html><body><p>").size());
    EXPECT_EQ(blocks[1].text, "Head");
    EXPECT_TRUE(blocks[1].heading);
}

} // namespace
} // namespace keyloom::readability
