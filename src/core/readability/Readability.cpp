#include "readability/Readability.h"

#include "audit/PageTree.h"
#include "keywords/PageLanguage.h"
#include "readability/PageText.h"
#include "readability/WordLists.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace keyloom::readability {

namespace {

struct Sentence {
    std::vector<std::string> words; // lower case
    std::size_t offset = 0;         // in the UTF-8 page
    std::size_t firstWord = 0;      // of the whole text, headings included
};

struct Block {
    std::vector<Sentence> sentences;
    std::size_t words = 0;
    std::size_t offset = 0;
    std::size_t firstWord = 0;
    bool heading = false;
};

// Cuts the page's blocks into sentences and words with ICU's break rules for the language.
class TextCutter {
public:
    explicit TextCutter(const std::string& language) : m_locale(language.c_str())
    {
        UErrorCode status = U_ZERO_ERROR;
        // "ss=standard": the locale's abbreviations ("Mr.", "z. B.") end no sentence.
        const icu::Locale withAbbreviations((language + "@ss=standard").c_str());
        m_sentences.reset(icu::BreakIterator::createSentenceInstance(withAbbreviations, status));
        m_words.reset(icu::BreakIterator::createWordInstance(m_locale, status));
        if (U_FAILURE(status)) {
            m_sentences.reset();
            m_words.reset();
        }
    }
    bool usable() const { return m_sentences && m_words; }

    Block cut(const TextBlock& text)
    {
        Block block;
        block.offset = text.offset;
        block.heading = text.heading;
        block.firstWord = m_wordsSoFar;
        const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text.text);
        m_countedTo = 0;
        m_countedBytes = 0;
        m_sentences->setText(unicode);
        for (int32_t start = m_sentences->first(), end = m_sentences->next(); end != icu::BreakIterator::DONE;
             start = end, end = m_sentences->next()) {
            Sentence sentence = words(unicode.tempSubStringBetween(start, end));
            if (sentence.words.empty())
                continue;
            sentence.offset = text.offset + utf8Length(unicode, start);
            sentence.firstWord = m_wordsSoFar;
            m_wordsSoFar += sentence.words.size();
            block.words += sentence.words.size();
            block.sentences.push_back(std::move(sentence));
        }
        return block;
    }

private:
    // The UTF-8 length of the text's first `end` code units, counted on from the last call's.
    std::size_t utf8Length(const icu::UnicodeString& text, int32_t end)
    {
        if (end < m_countedTo) {
            m_countedTo = 0;
            m_countedBytes = 0;
        }
        for (int32_t i = m_countedTo; i < end; i = text.moveIndex32(i, 1)) {
            const UChar32 c = text.char32At(i);
            m_countedBytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        }
        m_countedTo = end;
        return m_countedBytes;
    }

    Sentence words(const icu::UnicodeString& sentence)
    {
        Sentence result;
        m_words->setText(sentence);
        for (int32_t start = m_words->first(), end = m_words->next(); end != icu::BreakIterator::DONE;
             start = end, end = m_words->next()) {
            if (m_words->getRuleStatus() < UBRK_WORD_NONE_LIMIT)
                continue;
            icu::UnicodeString word = sentence.tempSubStringBetween(start, end);
            std::size_t letters = 0;
            for (int32_t i = 0; i < word.length(); i = word.moveIndex32(i, 1))
                letters += u_isalpha(word.char32At(i)) ? 1 : 0;
            if (letters == 0)
                continue;
            std::string lower;
            word.toLower(m_locale).toUTF8String(lower);
            result.words.push_back(std::move(lower));
        }
        return result;
    }

    icu::Locale m_locale;
    std::size_t m_wordsSoFar = 0;
    int32_t m_countedTo = 0;
    std::size_t m_countedBytes = 0;
    std::unique_ptr<icu::BreakIterator> m_sentences;
    std::unique_ptr<icu::BreakIterator> m_words;
};

double percent(std::size_t part, std::size_t whole)
{
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// Line and column (in characters) of a UTF-8 offset, from 1.
class PagePositions {
public:
    explicit PagePositions(std::string_view page) : m_page(page)
    {
        for (std::size_t at = page.find('\n'); at != std::string_view::npos; at = page.find('\n', at + 1))
            m_lineStarts.push_back(at + 1);
    }
    audit::Finding at(std::size_t offset, audit::Finding finding) const
    {
        offset = std::min(offset, m_page.size());
        const std::string_view before = m_page.substr(0, offset);
        finding.offset = offset;
        const auto line = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
        finding.line = static_cast<std::size_t>(line - m_lineStarts.begin()); // the first start is 0
        const std::size_t lineStart = *(line - 1);
        finding.column =
            1 + static_cast<std::size_t>(std::count_if(before.begin() + lineStart, before.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            }));
        return finding;
    }

private:
    std::string_view m_page;
    std::vector<std::size_t> m_lineStarts{0};
};

class Checker {
public:
    Checker(const ReadabilitySettings& settings, std::string_view page, std::vector<audit::Finding>& findings,
            PassageKeeper& passages)
        : m_rules(settings.rules), m_t(settings.rules.thresholds()), m_positions(page), m_findings(findings),
          m_passages(passages)
    {
    }

    void add(std::string_view code, std::size_t offset, std::string message, std::string hint,
             std::size_t passage = kNoPassage)
    {
        const auto severity = m_rules.severityOf(code);
        if (!severity)
            return;
        m_findings.push_back(
            m_positions.at(offset, {std::string(code), *severity, std::move(message), 0, 1, 1, std::move(hint)}));
        m_passages.linkFinding(passage);
    }

    void longSentences(const std::vector<const Sentence*>& sentences, double share)
    {
        if (share <= m_t.longSentencePercent)
            return;
        for (const Sentence* s : sentences)
            if (s->words.size() > m_t.sentenceWords)
                add("sentence-too-long", s->offset,
                    "A sentence of " + std::to_string(s->words.size()) + " words, where " +
                        std::to_string(static_cast<int>(share)) + " % of sentences have more than " +
                        std::to_string(m_t.sentenceWords) + ".",
                    "Split it: a sentence of up to " + std::to_string(m_t.sentenceWords) + " words is read at once.",
                    m_passages.find(PassageKind::LongSentence, s->offset));
    }

    void paragraphs(const std::vector<Block>& blocks)
    {
        for (const Block& b : blocks)
            if (!b.heading && b.words > m_t.paragraphWords)
                add("paragraph-too-long", b.offset, "A paragraph of " + std::to_string(b.words) + " words.",
                    "Break it into paragraphs of at most " + std::to_string(m_t.paragraphWords) + " words.",
                    m_passages.find(PassageKind::LongParagraph, b.offset));
    }

    void subheadings(const std::vector<Block>& blocks)
    {
        std::size_t run = 0;
        std::size_t runStart = 0;
        std::size_t runFirstWord = 0;
        bool reported = false;
        for (const Block& b : blocks) {
            if (b.heading) {
                run = 0;
                reported = false;
                continue;
            }
            if (run == 0) {
                runStart = b.offset;
                runFirstWord = b.firstWord;
            }
            run += b.words;
            if (run > m_t.subheadingWords && !reported) {
                reported = true;
                add("subheading-missing", runStart,
                    "More than " + std::to_string(m_t.subheadingWords) +
                        " words follow each other without a subheading.",
                    "Add a subheading (H2 to H6) that says what the next part is about.",
                    m_passages.add(PassageKind::WithoutSubheading, runFirstWord, b.firstWord + b.words - runFirstWord,
                                   runStart));
            }
        }
    }

    void sameStarts(const std::vector<const Sentence*>& sentences)
    {
        std::size_t run = 1;
        for (std::size_t i = 1; i <= sentences.size(); ++i) {
            const bool same = i < sentences.size() && sentences[i]->words.front() == sentences[i - 1]->words.front();
            if (same) {
                ++run;
                continue;
            }
            if (run >= m_t.sameStartRun) {
                const Sentence& first = *sentences[i - run];
                const Sentence& last = *sentences[i - 1];
                add("sentences-same-start", first.offset,
                    std::to_string(run) + " sentences in a row start with \"" + last.words.front() + "\".",
                    "Start some of them another way.",
                    m_passages.add(PassageKind::SameStart, first.firstWord,
                                   last.firstWord + last.words.size() - first.firstWord, first.offset));
            }
            run = 1;
        }
    }

    void shares(double passive, double transitions, bool passiveChecked, bool transitionsChecked, std::size_t sentences)
    {
        if (passiveChecked && passive > m_t.passivePercent)
            add("passive-voice-high", 0,
                std::to_string(static_cast<int>(passive + 0.5)) + " % of sentences are in the passive voice.",
                "Say who does what: keep the passive voice under " +
                    std::to_string(static_cast<int>(m_t.passivePercent)) + " % of sentences.",
                m_passages.first(PassageKind::PassiveSentence));
        if (transitionsChecked && sentences > 0 && transitions < m_t.transitionPercent)
            add("transition-words-low", 0,
                std::to_string(static_cast<int>(transitions + 0.5)) + " % of sentences hold a transition word.",
                "Link sentences with words such as \"because\", \"however\", \"first\".");
    }

private:
    const audit::AuditRules& m_rules;
    const audit::AuditThresholds& m_t;
    PagePositions m_positions;
    std::vector<audit::Finding>& m_findings;
    PassageKeeper& m_passages;
};

} // namespace

Readability analyseReadability(std::string_view utf8Page, const ReadabilitySettings& settings)
{
    return analyseReadability(utf8Page, audit::PageTree(utf8Page), settings);
}

audit::TreeVisitor readabilityVisitor(const ReadabilitySettings& settings, std::optional<Readability>& found)
{
    return [&settings, &found](const audit::PageTree& tree, const audit::AuditInput& input) {
        found = analyseReadability(input.page, tree, settings);
    };
}

audit::TreeVisitor bothVisitors(audit::TreeVisitor first, audit::TreeVisitor second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return [first = std::move(first), second = std::move(second)](const audit::PageTree& tree,
                                                                  const audit::AuditInput& input) {
        first(tree, input);
        second(tree, input);
    };
}

Readability analyseReadability(std::string_view utf8Page, const audit::PageTree& tree,
                               const ReadabilitySettings& settings)
{
    Readability result;
    result.language = settings.language.empty() ? keywords::pageLanguage(utf8Page) : settings.language;
    const Formula* formula = formulaFor(result.language);
    TextCutter cutter(result.language.empty() ? "en" : result.language);
    if (!cutter.usable())
        return result;
    std::vector<Block> blocks;
    for (const TextBlock& text : readableBlocks(tree))
        blocks.push_back(cutter.cut(text));

    std::vector<const Sentence*> sentences; // of the paragraphs, not the headings
    for (const Block& b : blocks)
        if (!b.heading)
            for (const Sentence& s : b.sentences)
                sentences.push_back(&s);
    for (const Block& b : blocks)
        if (!b.heading)
            result.counts.words += b.words;
    result.counts.sentences = sentences.size();

    const SyllableCounter& syllables = sharedSyllableCounter(result.language, settings.hyphenationFolder);
    result.hyphenation = syllables.available();
    const WordLists lists = readWordLists(settings.dataFolder, result.language);
    PassageKeeper kept(settings.keepPassages ? &result.passages : nullptr);
    for (const Block& b : blocks)
        for (const Sentence& s : b.sentences)
            kept.keepWords(s.words);
    std::size_t longSentences = 0, passive = 0, transitions = 0;
    std::unordered_map<std::string, std::size_t> syllablesOf;
    for (const Sentence* s : sentences) {
        const bool isLong = s->words.size() > settings.rules.thresholds().sentenceWords;
        const bool isPassive = !lists.passive.empty() && lists.passive.isPassive(s->words);
        longSentences += isLong ? 1 : 0;
        passive += isPassive ? 1 : 0;
        if (isLong)
            kept.add(PassageKind::LongSentence, s->firstWord, s->words.size(), s->offset);
        if (isPassive)
            kept.add(PassageKind::PassiveSentence, s->firstWord, s->words.size(), s->offset);
        transitions += lists.transitions.occursIn(s->words) ? 1 : 0;
        for (const std::string& w : s->words) {
            std::size_t letters = 0;
            for (unsigned char c : w)
                letters += (c & 0xC0) != 0x80 ? 1 : 0;
            result.counts.letters += letters;
            result.counts.longWords += letters > 6 ? 1 : 0;
            if (result.hyphenation) {
                // A text repeats its words: each is hyphenated once.
                auto [known, added] = syllablesOf.try_emplace(w, 0);
                if (added)
                    known->second = syllables.syllables(w);
                result.counts.syllables += known->second;
            }
        }
    }
    result.longSentenceShare = percent(longSentences, sentences.size());
    result.passiveShare = percent(passive, sentences.size());
    result.transitionShare = percent(transitions, sentences.size());

    if (formula) {
        result.formula = std::string(formula->name);
        if (result.counts.words > 0 && (result.hyphenation || !formula->needsSyllables)) {
            result.score = score(*formula, result.counts);
            result.band = std::string(band(*formula, *result.score));
        }
    }

    for (const Block& b : blocks)
        if (kept.keeping() && !b.heading && b.words > settings.rules.thresholds().paragraphWords)
            kept.add(PassageKind::LongParagraph, b.firstWord, b.words, b.offset);
    Checker checker(settings, utf8Page, result.findings, kept);
    if (formula && result.score && isHard(*formula, *result.score))
        checker.add("readability-low", 0,
                    result.formula + " gives " + std::to_string(static_cast<int>(*result.score + 0.5)) + " (" +
                        result.band + ").",
                    "Use shorter sentences and shorter words.");
    checker.longSentences(sentences, result.longSentenceShare);
    checker.paragraphs(blocks);
    checker.shares(result.passiveShare, result.transitionShare, !lists.passive.empty(), !lists.transitions.empty(),
                   sentences.size());
    if (!sentences.empty())
        checker.sameStarts(sentences);
    checker.subheadings(blocks);
    return result;
}

} // namespace keyloom::readability
