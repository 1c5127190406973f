/*
 * Checks how keywords are counted in a title and in a page. countPageMatches has two modes: one
 * searches the page text for substrings, the other matches keywords against consecutive entries of
 * a word list. The first tests pin the rules with small examples. The later ones compare each
 * counter with something simpler on random input: SubstringCounter with a byte-by-byte scan,
 * MultiSubstringCounter with one SubstringCounter per pattern, WordSequenceCounter with a nested
 * loop, and WordIdSequenceCounter with WordSequenceCounter. The random generators have fixed
 * seeds, so a failure comes back on the next run.
 */
#include "keywords/KeywordMatch.h"
#include "keywords/MultiSubstringCounter.h"
#include "keywords/SubstringCounter.h"
#include "keywords/WordIdSequenceCounter.h"
#include "keywords/WordSequenceCounter.h"

#include "base/ByteText.h"
#include "base/OptionFlags.h"
#include "words/CharTables.h"
#include "words/FilterLookup.h"
#include "words/WordTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace keyloom::keywords {
namespace {

KeywordTable tableOf(const std::vector<std::string>& texts)
{
    KeywordTable table;
    for (const std::string& text : texts)
        table.records.push_back({text, 0, 0});
    return table;
}

// Delimiters must be set before countWords, which cuts the body by them. The filter word "the"
// still keeps its place in the list, as a later test shows; forceCase stores the words in lower
// case.
words::WordTable wordsOf(std::string_view body, bool forceCase = false)
{
    words::CharTables chars;
    chars.setDelimiters(base::defaultWordDelimiters());
    words::WordTable table;
    table.resetList();
    table.countWords(body, chars, words::FilterLookup(std::vector<std::string>{"the"}), forceCase, true);
    return table;
}

std::vector<std::int64_t> bodyCounts(const KeywordTable& table)
{
    std::vector<std::int64_t> counts;
    for (const KeywordRecord& record : table.records)
        counts.push_back(record.bodyMatches);
    return counts;
}

// Counts overlapping hits: "aa" in "aaa" gives 2. An empty pattern would match at each position,
// so it is given 0, as the counters do. The sum in the loop test also copes with a pattern longer
// than the text, where subtracting the unsigned sizes would wrap.
std::int64_t naiveCount(std::string_view text, std::string_view pattern)
{
    std::int64_t hits = 0;
    if (pattern.empty())
        return 0;
    for (std::size_t p = 0; p + pattern.size() <= text.size(); ++p)
        hits += text.compare(p, pattern.size(), pattern) == 0 ? 1 : 0;
    return hits;
}

TEST(KeywordMatchTest, MakeStringSingleSpacedKeepsOuterSpaces)
{
    EXPECT_EQ(singleSpaced("red     shoes"), "red shoes");
    EXPECT_EQ(singleSpaced("  a  b  "), " a b ");
    EXPECT_EQ(singleSpaced(""), "");
}

TEST(KeywordMatchTest, TitleCountsSubstringsWithAndWithoutCase)
{
    KeywordTable table = tableOf({"red", "Shoe", "socks", "blue"});
    // The result is the number of keywords found at least once, not the number of hits: with case
    // ignored, "red" has 2 and "Shoe" and "socks" 1 each, which is 4 hits but a result of 3.
    EXPECT_EQ(countTitleMatches(table, "Red Shoes and red socks", false), 3);
    EXPECT_EQ(table.records[0].titleMatches, 1);
    EXPECT_EQ(table.records[1].titleMatches, 1);
    EXPECT_EQ(table.records[3].titleMatches, 0);
    EXPECT_EQ(countTitleMatches(table, "Red Shoes and red socks", true), 3);
    EXPECT_EQ(table.records[0].titleMatches, 2); // reset, not added
}

TEST(KeywordMatchTest, TitleOccurrencesOverlapAndNeedNoWordBoundary)
{
    KeywordTable table = tableOf({"aa", "car"});
    EXPECT_EQ(countTitleMatches(table, "aaa Cartoon", true), 2);
    EXPECT_EQ(table.records[0].titleMatches, 2);
    EXPECT_EQ(table.records[1].titleMatches, 1);
    EXPECT_EQ(countTitleMatches(table, "", true), 0);
}

TEST(KeywordMatchTest, SubstringModeSearchesTheWholePageAndAddsToTheCounts)
{
    const std::string page = "<meta name=\"keywords\" content=\"shoe, shoes\"><body>A shoe shop</body>";
    KeywordTable table = tableOf({"shoe", "SHOP", "body"});
    // A count that is not zero at the start shows that hits are added: "body" occurs in the
    // opening and the closing tag, so 10 becomes 12, and 14 after the second call. "shoe" gets 3,
    // two of them inside the meta tag. The word list is empty to show that this mode does not need
    // it.
    table.records[2].bodyMatches = 10;
    const words::WordTable none = wordsOf("");
    countPageMatches(table, page, none, false, false);
    EXPECT_EQ(bodyCounts(table), (std::vector<std::int64_t>{3, 0, 12}));
    countPageMatches(table, page, none, true, false);
    EXPECT_EQ(bodyCounts(table), (std::vector<std::int64_t>{6, 1, 14}));
}

TEST(KeywordMatchTest, WordSequenceModeMatchesConsecutiveWords)
{
    const words::WordTable words = wordsOf("red shoes red shoes the red");
    // The double space in the first keyword counts as one, and the keyword matches at words 0 and
    // 2. "shoes red shoes" matches at word 1 and shares words with both of those hits, so matches
    // may overlap. "Red Shoes" gets 0 because case counts here.
    KeywordTable table = tableOf({"red  shoes", "red", "shoes red shoes", "shoes red", "shoes the", "Red Shoes"});
    countPageMatches(table, "", words, false, true);
    // "shoes the": the filter word stays in the list, so it can match.
    EXPECT_EQ(bodyCounts(table), (std::vector<std::int64_t>{2, 3, 1, 1, 1, 0}));
}

TEST(KeywordMatchTest, WordSequenceModeNeverMatchesPastTheLastWord)
{
    // The last word is the keyword's first one, so a match that wrapped round to the start of the
    // list would show up as a hit.
    const words::WordTable words = wordsOf("shoes red");
    KeywordTable table = tableOf({"red shoes"});
    countPageMatches(table, "", words, false, true);
    EXPECT_EQ(table.records[0].bodyMatches, 0);
}

TEST(KeywordMatchTest, WordSequenceModeCaseRules)
{
    const words::WordTable words = wordsOf("red shoes");
    KeywordTable insensitive = tableOf({"Red Shoes"});
    countPageMatches(insensitive, "", words, true, true);
    EXPECT_EQ(insensitive.records[0].bodyMatches, 1);

    // Words stored in lower case and exact keyword comparison: a capital never matches.
    const words::WordTable lowered = wordsOf("Red Shoes", true);
    KeywordTable exact = tableOf({"Red", "red"});
    countPageMatches(exact, "", lowered, false, true);
    EXPECT_EQ(bodyCounts(exact), (std::vector<std::int64_t>{0, 1}));
}

TEST(KeywordMatchTest, WordSequenceModeOnAnEmptyListMatchesNothing)
{
    const words::WordTable words = wordsOf("");
    KeywordTable table = tableOf({"red", "a b"});
    // The page text holds the keyword, but this mode looks at the word list alone.
    countPageMatches(table, "red", words, true, true);
    EXPECT_EQ(bodyCounts(table), (std::vector<std::int64_t>{0, 0}));
}

TEST(KeywordMatchTest, ViewBodyTextJoinsTheStoredWords)
{
    EXPECT_EQ(viewBodyWordText(wordsOf("alpha beta gamma")), "alpha, beta, gamma");
    EXPECT_EQ(viewBodyWordText(wordsOf("alpha")), "alpha");
    EXPECT_EQ(viewBodyWordText(wordsOf("")), "");
}

TEST(SubstringCounterTest, AgreesWithAPlainScanAcrossBlockEdges)
{
    // Bytes next to the letters in the code table catch a case rule that is
    // only a bit flip.
    const std::string textBytes("aAb\0@[`{zZ", 11);
    std::mt19937 random(99);
    // Even rounds draw the text from the first four bytes and the pattern from the first three,
    // which gives many hits; odd rounds draw from all 11. The length of 11 keeps what follows the
    // zero byte and takes in the literal's own closing zero.
    for (int round = 0; round < 600; ++round) {
        std::string text(random() % 70, ' ');
        for (char& c : text)
            c = textBytes[random() % (round % 2 == 0 ? 4 : textBytes.size())];
        std::string pattern(1 + random() % 5, ' ');
        for (char& c : pattern)
            c = textBytes[random() % (round % 2 == 0 ? 3 : textBytes.size())];
        ASSERT_EQ(SubstringCounter(pattern).count(text), naiveCount(text, pattern))
            << "text of " << text.size() << " bytes, pattern of " << pattern.size();
        // "@" and "`" differ by 0x20, just as "A" and "a" do, yet they must not count as equal;
        // the same holds for "[" and "{".
        ASSERT_EQ(SubstringCounter(pattern, true).count(text),
                  naiveCount(base::toUpperAscii(text), base::toUpperAscii(pattern)))
            << "case-insensitive, text of " << text.size() << " bytes, pattern of " << pattern.size();
    }
}

TEST(SubstringCounterTest, HostilePatterns)
{
    const std::string page = std::string(100000, 'x') + " ab";
    EXPECT_EQ(SubstringCounter("x").count(page), 100000);
    EXPECT_EQ(SubstringCounter("xx").count(page), 99999);
    EXPECT_EQ(SubstringCounter(" ").count(page), 1);
    EXPECT_EQ(SubstringCounter("").count(page), 0);
    EXPECT_EQ(SubstringCounter(page + "y").count(page), 0); // longer than the page
    EXPECT_EQ(SubstringCounter(page).count(page), 1);
}

// Many patterns in one pass give each pattern the count it gets alone: nested
// patterns (a pattern inside another, one the suffix of another), repeats, the
// empty pattern, bytes beside the letters and the zero byte.
TEST(MultiSubstringCounterTest, AgreesWithOnePatternAtATime)
{
    const std::string textBytes("aAb\0@[`{zZ", 11);
    std::mt19937 random(41);
    for (int round = 0; round < 400; ++round) {
        // With three bytes, a, A and b, and patterns of 0 to 4 bytes, repeats, empty patterns and
        // one pattern inside another come up often; the odd rounds add the remaining bytes.
        const std::size_t alphabet = round % 2 == 0 ? 3 : textBytes.size();
        std::string text(random() % 90, ' ');
        for (char& c : text)
            c = textBytes[random() % alphabet];
        std::vector<std::string> patterns(1 + random() % 8);
        for (std::string& pattern : patterns) {
            pattern.resize(random() % 5);
            for (char& c : pattern)
                c = textBytes[random() % alphabet];
        }
        for (const bool caseInsensitive : {false, true}) {
            const std::vector<std::int64_t> counts = MultiSubstringCounter(patterns, caseInsensitive).count(text);
            ASSERT_EQ(counts.size(), patterns.size());
            for (std::size_t k = 0; k < patterns.size(); ++k)
                ASSERT_EQ(counts[k], SubstringCounter(patterns[k], caseInsensitive).count(text))
                    << "pattern " << k << " of " << patterns.size() << ", case-insensitive " << caseInsensitive;
        }
    }
}

// A long text is walked in parts side by side, and a longer one by several
// threads: matches across every part's edge, and a pattern far longer than
// most, count as in one walk.
TEST(MultiSubstringCounterTest, AgreesAcrossThePartsOfALongText)
{
    std::mt19937 random(5);
    // The 13 bytes on top of 16 MiB make a size that does not divide by eight, so the parts cannot
    // all be equal.
    for (const std::size_t size : {std::size_t{1200000}, (std::size_t{16} << 20) + 13}) {
        SCOPED_TRACE(size);
        std::string text(size, 'a');
        for (char& c : text)
            c = random() % 3 == 0 ? 'b' : (random() % 2 ? 'a' : 'A');
        std::vector<std::string> patterns = {"a", "ab", "abab", "bbbbbba", "aAbaAb", "zz"};
        // Four streams in one walk, or two threads of four streams each: every
        // edge is at a multiple of an eighth.
        for (std::size_t eighth = 1; eighth < 8; ++eighth) {
            const std::size_t edge = size * eighth / 8;
            // One pattern reaches three bytes to each side of the edge, the other one byte. With
            // 1200000 bytes the first edge is at 150000, so they cover 149997 to 150002 and 149999
            // to 150000.
            patterns.push_back(text.substr(edge - 3, 6));
            patterns.push_back(text.substr(edge - 1, 2));
        }
        // Centred on the quarter mark: for 1200000 bytes it covers 285000 to 314999, so half of
        // the match lies on each side of the edge at 300000.
        patterns.push_back(text.substr(size / 4 - 15000, 30000));
        for (const bool caseInsensitive : {false, true}) {
            const std::vector<std::int64_t> counts = MultiSubstringCounter(patterns, caseInsensitive).count(text);
            for (std::size_t k = 0; k < patterns.size(); ++k)
                EXPECT_EQ(counts[k], SubstringCounter(patterns[k], caseInsensitive).count(text))
                    << "pattern " << k << ", case-insensitive " << caseInsensitive;
        }
    }
}

TEST(MultiSubstringCounterTest, HostilePatternSets)
{
    const std::string page = std::string(100000, 'x') + " ab";
    // "x" is listed twice and both places get the full 100000. "AB" is the one entry whose count
    // changes with case, from 0 to 1.
    const std::vector<std::string> patterns = {"x", "xx", "x", "", page, page + "y", " ab", "AB", "b"};
    EXPECT_EQ(MultiSubstringCounter(patterns, false).count(page),
              (std::vector<std::int64_t>{100000, 99999, 100000, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(MultiSubstringCounter(patterns, true).count(page),
              (std::vector<std::int64_t>{100000, 99999, 100000, 0, 1, 0, 1, 1, 1}));
    // No patterns gives an empty result, while an empty text gives one zero per pattern.
    EXPECT_EQ(MultiSubstringCounter({}, false).count(page), std::vector<std::int64_t>{});
    EXPECT_EQ(MultiSubstringCounter({"a"}, false).count(""), std::vector<std::int64_t>{0});
}

TEST(WordSequenceCounterTest, AgreesWithAPlainWalkOnRandomLists)
{
    std::mt19937 random(7);
    const std::vector<std::string> vocabulary = {"aa", "bb", "cc"};
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> list(random() % 30);
        for (std::string& word : list)
            word = vocabulary[random() % vocabulary.size()];
        std::vector<std::string> keywords(1 + random() % 4);
        for (std::string& keyword : keywords) {
            const std::size_t words = 1 + random() % 3;
            for (std::size_t w = 0; w < words; ++w)
                keyword += (w > 0 ? (random() % 2 ? " " : "   ") : "") + vocabulary[random() % vocabulary.size()];
        }
        const WordSequenceCounter counter(keywords);
        const auto counts = counter.count(static_cast<std::int64_t>(list.size()), [&list](std::int64_t i) {
            return std::string_view(list[static_cast<std::size_t>(i)]);
        });
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            const auto parts = WordSequenceCounter::keywordWords(keywords[k]);
            std::int64_t expected = 0;
            // A start counts when each word of the keyword equals the one at the same distance in
            // the list. A place past the end adds nothing, so a keyword that runs over the end
            // falls short of parts.size().
            for (std::size_t p = 0; p < list.size(); ++p) {
                std::size_t same = 0;
                for (std::size_t j = 0; j < parts.size(); ++j)
                    same += p + j < list.size() && list[p + j] == parts[j] ? 1 : 0;
                expected += same == parts.size() ? 1 : 0;
            }
            ASSERT_EQ(counts[k], expected) << keywords[k];
        }
    }
}

TEST(WordSequenceCounterTest, KeywordWordsAreCutAtSingleSpaces)
{
    EXPECT_EQ(WordSequenceCounter::keywordWords("red  shoes"), (std::vector<std::string>{"red", "shoes"}));
    EXPECT_EQ(WordSequenceCounter::keywordWords("one"), (std::vector<std::string>{"one"}));
    // A run of spaces cuts once, but a space at either end still cuts off an empty word.
    EXPECT_EQ(WordSequenceCounter::keywordWords(" x "), (std::vector<std::string>{"", "x", ""}));
}

// On pool ids the counts are those of the walk over the words' texts, with and
// without case, for repeated keywords, keywords with words the page lacks,
// extra spaces and a keyword longer than the list.
TEST(WordIdSequenceCounterTest, AgreesWithTheWalkOverTexts)
{
    std::mt19937 random(23);
    const std::vector<std::string> vocabulary = {"aa", "AA", "Aa", "bb", "cc", "dd"};
    for (int round = 0; round < 300; ++round) {
        std::string body;
        // Only the first five words of the vocabulary are drawn, so "dd" is never on the page and
        // gives the keywords a word that the page lacks.
        for (std::size_t w = random() % 40; w > 0; --w)
            body += vocabulary[random() % 5] + " ";
        std::vector<std::string> keywords(1 + random() % 5);
        for (std::string& keyword : keywords) {
            for (std::size_t w = 1 + random() % 3; w > 0; --w)
                keyword += vocabulary[random() % vocabulary.size()] + (random() % 3 ? " " : "   ");
            // Takes off one space, so a keyword whose last word was followed by three still ends
            // in two.
            keyword.pop_back();
        }
        if (round % 4 == 0)
            keywords.push_back(keywords.front());
        for (const bool upperCase : {false, true}) {
            const words::WordTable table = wordsOf(body);
            std::vector<std::string> compared;
            // The keywords are folded beforehand, and the text walk below reads upperWord, so that
            // both sides are in capitals when case is ignored.
            for (const std::string& keyword : keywords)
                compared.push_back(upperCase ? base::toUpperAscii(keyword) : keyword);
            const WordSequenceCounter byText(compared);
            const auto expected = byText.count(
                table.wordCount(), [&](std::int64_t i) { return upperCase ? table.upperWord(i) : table.word(i); });
            ASSERT_EQ(WordIdSequenceCounter(compared, table.list(), upperCase).count(), expected)
                << "body \"" << body << "\", case-insensitive " << upperCase;
        }
    }
}

} // namespace
} // namespace keyloom::keywords
