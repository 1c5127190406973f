#include "readability/Readability.h"

#include "audit/PageTree.h"
#include "base/ByteText.h"
#include "base/WorkPool.h"
#include "keywords/PageLanguage.h"
#include "readability/PageText.h"
#include "readability/WordCase.h"
#include "readability/WordLists.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>

namespace keyloom::readability {

namespace {

// The spellings met on a page and their ids: one flat table with open
// addressing and the spellings in one string, as the table is looked into at
// every word of the page.
class SpellingTable {
public:
    const std::uint32_t* find(std::string_view spelling, std::size_t hash) const
    {
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (!slot.used)
                return nullptr;
            if (slot.hash == hash && textOf(slot) == spelling)
                return &slot.id;
        }
    }

    void add(std::string_view spelling, std::size_t hash, std::uint32_t id)
    {
        if (2 * (m_used + 1) > m_slots.size())
            grow();
        place({hash, m_text.size(), spelling.size(), id, true});
        m_text.append(spelling);
        ++m_used;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t start = 0; // in m_text
        std::size_t length = 0;
        std::uint32_t id = 0;
        bool used = false;
    };

    std::string_view textOf(const Slot& slot) const { return std::string_view(m_text).substr(slot.start, slot.length); }

    void place(const Slot& slot)
    {
        std::size_t at = slot.hash & m_mask;
        while (m_slots[at].used)
            at = (at + 1) & m_mask;
        m_slots[at] = slot;
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        for (const Slot& slot : old)
            if (slot.used)
                place(slot);
    }

    static constexpr std::size_t kFirstSize = 1024; // a power of two
    std::vector<Slot> m_slots = std::vector<Slot>(kFirstSize);
    std::size_t m_mask = kFirstSize - 1;
    std::size_t m_used = 0;
    std::string m_text;
};

// The syllables of a word, hyphenated once a thread: the pages of a site repeat their words.
std::size_t syllablesMet(const SyllableCounter& counter, const std::string& word)
{
    constexpr std::size_t kKept = 100'000; // words a language; then forgotten and met anew
    thread_local std::map<const SyllableCounter*,
                          std::unordered_map<std::string, std::size_t, WordHash, std::equal_to<>>>
        met; // the shared counters live as long as the process
    auto& words = met[&counter];
    if (const auto found = words.find(word); found != words.end())
        return found->second;
    if (words.size() >= kKept)
        words.clear();
    return words.emplace(word, counter.syllables(word)).first->second;
}

// A page's distinct words: each spelling met is lower-cased and looked into the
// word lists once, however often the page repeats it.
class PageWords {
public:
    static constexpr std::uint32_t kNotAWord = UINT32_MAX; // a spelling without letters

    struct Word {
        std::string lower;
        std::size_t letters = 0; // of the lower-case word
        bool auxiliary = false;
        bool participle = false;
        std::span<const std::size_t> transitions; // the transition phrases it starts
        std::size_t syllables = 0;                // set by countSyllables
    };

    PageWords(const WordCase& wordCase, const WordLists& lists) : m_case(wordCase), m_lists(lists) {}

    std::uint32_t idOf(std::string_view spelling)
    {
        const std::size_t hash = WordHash{}(spelling);
        if (const std::uint32_t* known = m_bySpelling.find(spelling, hash))
            return *known;
        std::uint32_t id = kNotAWord;
        if (m_case.plainAscii() && WordCase::isAscii(spelling)) {
            if (std::any_of(spelling.begin(), spelling.end(), isAsciiLetter))
                id = idOfLower(base::toLowerAscii(spelling));
        } else if (hasLetter(spelling)) {
            id = idOfLower(m_case.lower(spelling));
        }
        m_bySpelling.add(spelling, hash, id);
        return id;
    }
    const Word& operator[](std::uint32_t id) const { return m_words[id]; }
    std::size_t size() const { return m_words.size(); }

    // The id of a word another PageWords of the page found: its own when this
    // one met it too, else a new one.
    std::uint32_t adopt(Word&& word)
    {
        if (const auto known = m_byLower.find(word.lower); known != m_byLower.end())
            return known->second;
        const auto id = static_cast<std::uint32_t>(m_words.size());
        m_byLower.emplace(word.lower, id);
        m_words.push_back(std::move(word));
        return id;
    }
    Word&& take(std::uint32_t id) { return std::move(m_words[id]); }

    // The syllables of the words with ids in [from, to).
    void countSyllables(const SyllableCounter& counter, std::size_t from, std::size_t to)
    {
        for (std::size_t id = from; id < to; ++id)
            m_words[id].syllables = syllablesMet(counter, m_words[id].lower);
    }

private:
    static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool hasLetter(std::string_view spelling)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(spelling.data());
        const auto length = static_cast<int32_t>(spelling.size());
        for (int32_t i = 0; i < length;) {
            UChar32 c = 0;
            U8_NEXT(bytes, i, length, c);
            if (c >= 0 && u_isalpha(c))
                return true;
        }
        return false;
    }

    std::uint32_t idOfLower(std::string lower)
    {
        if (const auto known = m_byLower.find(lower); known != m_byLower.end())
            return known->second;
        Word word;
        for (unsigned char c : lower)
            word.letters += (c & 0xC0) != 0x80 ? 1 : 0;
        word.auxiliary = m_lists.passive.isAuxiliary(lower);
        word.participle = m_lists.passive.isParticiple(lower);
        word.transitions = m_lists.transitions.startingWith(lower);
        word.lower = lower;
        const auto id = static_cast<std::uint32_t>(m_words.size());
        m_words.push_back(std::move(word));
        m_byLower.emplace(std::move(lower), id);
        return id;
    }

    const WordCase& m_case;
    const WordLists& m_lists;
    SpellingTable m_bySpelling;
    std::unordered_map<std::string, std::uint32_t, WordHash, std::equal_to<>> m_byLower;
    std::vector<Word> m_words;
};

// A sentence's words are ids of PageWords, in order, from `first` in CutText::words.
// When the headings are cut too, `first` is also the index of the sentence's
// first word in the whole text, headings included.
struct Sentence {
    std::size_t offset = 0; // in the UTF-8 page
    std::size_t first = 0;
    std::size_t count = 0;
};

struct Block {
    std::size_t firstSentence = 0; // in CutText::sentences
    std::size_t sentenceCount = 0;
    std::size_t words = 0;
    std::size_t offset = 0;
    std::size_t firstWord = 0; // in CutText::words
    bool heading = false;
};

struct CutText {
    std::vector<Block> blocks;
    std::vector<Sentence> sentences;
    std::vector<std::uint32_t> words;
    std::span<const std::uint32_t> wordsOf(const Sentence& s) const { return {words.data() + s.first, s.count}; }
};

// A block's UTF-8 text for ICU, closed when it goes.
class BlockText {
public:
    explicit BlockText(std::string_view text)
    {
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&m_text, text.data(), static_cast<int64_t>(text.size()), &status);
        m_open = U_SUCCESS(status);
    }
    ~BlockText() { utext_close(&m_text); }
    BlockText(const BlockText&) = delete;
    BlockText& operator=(const BlockText&) = delete;
    UText* get() { return m_open ? &m_text : nullptr; }

private:
    UText m_text = UTEXT_INITIALIZER;
    bool m_open = false;
};

// The languages readability scores, whose sentences ICU cuts by the standard
// rules (their abbreviations aside); another language may have rules of its
// own (in Greek ";" asks a question).
bool hasStandardSentenceRules(std::string_view language)
{
    const std::string_view base = language.substr(0, language.find_first_of("-_@"));
    return std::find(std::begin(kReadabilityLanguages), std::end(kReadabilityLanguages), base) !=
           std::end(kReadabilityLanguages);
}

// Cuts the page's blocks into sentences and words with ICU's break rules for
// the language, on the UTF-8 text itself (its indexes are the text's bytes).
// The words of a block come from one pass over it; a sentence whose bounds are
// not both word bounds of that pass (a word across them) is cut again alone,
// as if it were all the text.
class TextCutter {
public:
    explicit TextCutter(const std::string& language) : m_locale(language.c_str()), m_case(m_locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        // "ss=standard": the locale's abbreviations ("Mr.", "z. B.") end no sentence.
        const icu::Locale withAbbreviations((language + "@ss=standard").c_str());
        m_sentences.reset(icu::BreakIterator::createSentenceInstance(withAbbreviations, status));
        m_words.reset(icu::BreakIterator::createWordInstance(m_locale, status));
        if (m_words)
            m_sentenceWords.reset(m_words->clone());
        m_standardSentences = hasStandardSentenceRules(language);
        if (U_FAILURE(status) || !m_sentenceWords) {
            m_sentences.reset();
            m_words.reset();
            m_sentenceWords.reset();
        }
    }
    bool usable() const { return m_sentences && m_words; }
    const WordCase& wordCase() const { return m_case; }

    // Adds the block to `cut`. No check reads a heading's sentences and words:
    // they are cut only with `withHeadings`, for the passages, whose words are
    // those of the whole text.
    void cut(const TextBlock& text, PageWords& words, CutText& cut, bool withHeadings)
    {
        Block block;
        block.offset = text.offset;
        block.heading = text.heading;
        block.firstWord = cut.words.size();
        block.firstSentence = cut.sentences.size();
        if ((withHeadings || !text.heading) && mayHoldLetters(text.text))
            cutSentences(text, words, cut, block);
        block.sentenceCount = cut.sentences.size() - block.firstSentence;
        cut.blocks.push_back(block);
    }

private:
    // False for a text of ASCII without letters ("{ }", "1.5"), which holds no word.
    static bool mayHoldLetters(std::string_view text)
    {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x80 || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
        });
    }

    void cutSentences(const TextBlock& text, PageWords& words, CutText& cut, Block& block)
    {
        BlockText unicode(text.text);
        UErrorCode status = U_ZERO_ERROR;
        if (!unicode.get())
            return;
        const bool oneSentence = m_standardSentences && !mayEndASentence(text.text);
        if (!oneSentence)
            m_sentences->setText(unicode.get(), status);
        m_words->setText(unicode.get(), status);
        if (U_FAILURE(status))
            return;
        m_words->first();
        m_inStep = true;
        if (oneSentence) {
            addSentence(text, 0, static_cast<int32_t>(text.text.size()), words, cut, block);
            return;
        }
        for (int32_t start = m_sentences->first(), end = m_sentences->next(); end != icu::BreakIterator::DONE;
             start = end, end = m_sentences->next())
            addSentence(text, start, end, words, cut, block);
    }

    void addSentence(const TextBlock& text, int32_t start, int32_t end, PageWords& words, CutText& cut, Block& block)
    {
        Sentence sentence{text.offset + static_cast<std::size_t>(start), cut.words.size(), 0};
        if (m_inStep) // the block's pass stands at the sentence's start
            m_inStep = blockWords(text.text, end, words, cut.words);
        if (!m_inStep) {
            cut.words.resize(sentence.first);
            sentenceWords(text.text, start, end, words, cut.words);
            m_inStep = m_words->isBoundary(end);
        }
        sentence.count = cut.words.size() - sentence.first;
        if (sentence.count == 0)
            return;
        block.words += sentence.count;
        cut.sentences.push_back(sentence);
    }

    // False when no character of the text can end a sentence by the standard
    // rules (a full stop, "!", "?" and their kin in other scripts, a paragraph
    // separator): then the whole text is one sentence.
    static bool mayEndASentence(std::string_view text)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const auto length = static_cast<int32_t>(text.size());
        for (int32_t i = 0; i < length;) {
            const uint8_t byte = bytes[i];
            if (byte < 0x80) {
                ++i;
                if (byte == '.' || byte == '!' || byte == '?' || byte == '\n' || byte == '\r')
                    return true;
                continue;
            }
            UChar32 c = 0;
            U8_NEXT(bytes, i, length, c);
            if (c < 0)
                return true;
            switch (u_getIntPropertyValue(c, UCHAR_SENTENCE_BREAK)) {
            case U_SB_ATERM:
            case U_SB_STERM:
            case U_SB_SEP:
            case U_SB_CR:
            case U_SB_LF:
                return true;
            default:
                break;
            }
        }
        return false;
    }

    // The words of the block's pass up to `end`; false when a word runs past it.
    bool blockWords(std::string_view block, int32_t end, PageWords& words, std::vector<std::uint32_t>& ids)
    {
        for (int32_t from = m_words->current(), to = m_words->next();; from = to, to = m_words->next()) {
            if (to == icu::BreakIterator::DONE || to > end)
                return false;
            add(*m_words, block, from, to, words, ids);
            if (to == end)
                return true;
        }
    }

    // The words of the sentence from `start` to `end` of the block, cut alone.
    void sentenceWords(std::string_view block, int32_t start, int32_t end, PageWords& words,
                       std::vector<std::uint32_t>& ids)
    {
        const std::string_view sentence =
            block.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        BlockText unicode(sentence);
        UErrorCode status = U_ZERO_ERROR;
        if (!unicode.get())
            return;
        m_sentenceWords->setText(unicode.get(), status);
        if (U_FAILURE(status))
            return;
        for (int32_t from = m_sentenceWords->first(), to = m_sentenceWords->next(); to != icu::BreakIterator::DONE;
             from = to, to = m_sentenceWords->next())
            add(*m_sentenceWords, sentence, from, to, words, ids);
    }

    static void add(icu::BreakIterator& iterator, std::string_view text, int32_t from, int32_t to, PageWords& words,
                    std::vector<std::uint32_t>& ids)
    {
        if (iterator.getRuleStatus() < UBRK_WORD_NONE_LIMIT)
            return;
        const std::uint32_t id =
            words.idOf(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
        if (id != PageWords::kNotAWord)
            ids.push_back(id);
    }

    icu::Locale m_locale;
    WordCase m_case;
    std::unique_ptr<icu::BreakIterator> m_sentences;
    std::unique_ptr<icu::BreakIterator> m_words;         // over the block
    std::unique_ptr<icu::BreakIterator> m_sentenceWords; // over one sentence
    bool m_standardSentences = false;                    // ICU cuts the language's sentences by the standard rules
    bool m_inStep = true;                                // the block's pass of words stands at the sentence's start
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
    Checker(const ReadabilitySettings& settings, std::string_view page, const PageWords& words,
            std::vector<audit::Finding>& findings, PassageKeeper& passages)
        : m_rules(settings.rules), m_t(settings.rules.thresholds()), m_positions(page), m_words(words),
          m_findings(findings), m_passages(passages)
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
            if (s->count > m_t.sentenceWords)
                add("sentence-too-long", s->offset,
                    "A sentence of " + std::to_string(s->count) + " words, where " +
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

    void sameStarts(const std::vector<const Sentence*>& sentences, const CutText& cut)
    {
        const auto firstWord = [&](std::size_t i) { return cut.words[sentences[i]->first]; };
        std::size_t run = 1;
        for (std::size_t i = 1; i <= sentences.size(); ++i) {
            const bool same = i < sentences.size() && firstWord(i) == firstWord(i - 1);
            if (same) {
                ++run;
                continue;
            }
            if (run >= m_t.sameStartRun) {
                const Sentence& first = *sentences[i - run];
                const Sentence& last = *sentences[i - 1];
                add("sentences-same-start", first.offset,
                    std::to_string(run) + " sentences in a row start with \"" + m_words[firstWord(i - 1)].lower + "\".",
                    "Start some of them another way.",
                    m_passages.add(PassageKind::SameStart, first.first, last.first + last.count - first.first,
                                   first.offset));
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
    const PageWords& m_words;
    std::vector<audit::Finding>& m_findings;
    PassageKeeper& m_passages;
};

// An auxiliary followed, later in the sentence, by a participle.
bool isPassive(std::span<const std::uint32_t> ids, const PageWords& words)
{
    const auto aux = std::find_if(ids.begin(), ids.end(), [&](std::uint32_t id) { return words[id].auxiliary; });
    return aux != ids.end() && std::any_of(aux + 1, ids.end(), [&](std::uint32_t id) { return words[id].participle; });
}

bool holdsTransition(std::span<const std::uint32_t> ids, const PageWords& words, const TransitionWords& lists)
{
    for (std::size_t at = 0; at < ids.size(); ++at)
        for (const std::size_t index : words[ids[at]].transitions) {
            const std::vector<std::string>& phrase = lists.phrases[index];
            if (ids.size() - at < phrase.size())
                continue;
            std::size_t k = 1;
            while (k < phrase.size() && words[ids[at + k]].lower == phrase[k])
                ++k;
            if (k == phrase.size())
                return true;
        }
    return false;
}

// The lower-case words of the cut text, in page order.
std::vector<std::string> lowerCaseWords(const CutText& cut, const PageWords& words)
{
    std::vector<std::string> lower;
    lower.reserve(cut.words.size());
    for (const std::uint32_t id : cut.words)
        lower.push_back(words[id].lower);
    return lower;
}

// The cutter of a language for this thread: ICU's iterators are made once and set to each text.
TextCutter& textCutter(const std::string& language)
{
    constexpr std::size_t kKept = 16; // languages; more are made again
    thread_local std::map<std::string, std::unique_ptr<TextCutter>, std::less<>> cutters;
    if (const auto found = cutters.find(language); found != cutters.end())
        return *found->second;
    if (cutters.size() >= kKept)
        cutters.clear();
    return *cutters.emplace(language, std::make_unique<TextCutter>(language)).first->second;
}

constexpr std::size_t kMostParts = 4;

// The threads that cut a large page's parts. Never destroyed: kept between
// pages, each with its cutters and the syllables it met; idle ones wait for
// work until the process ends.
base::WorkPool& partPool()
{
    static auto* pool = new base::WorkPool(kMostParts);
    return *pool;
}

// Where a page's blocks are split to be cut on several threads: parts of about
// equal text, each of at least kShortestPart bytes, in page order.
std::vector<std::size_t> partStarts(const std::vector<TextBlock>& blocks)
{
    constexpr std::size_t kShortestPart = 64 * 1024; // smaller parts cost more in threads than they save
    std::size_t total = 0;
    for (const TextBlock& b : blocks)
        total += b.text.size();
    const std::size_t parts = base::WorkPool::partsFor(kMostParts, total, kShortestPart);
    std::vector<std::size_t> starts{0};
    if (parts <= 1)
        return starts;
    const std::size_t share = total / parts;
    std::size_t inPart = 0;
    for (std::size_t i = 0; i < blocks.size() && starts.size() < parts; ++i) {
        if (inPart >= share) {
            starts.push_back(i);
            inPart = 0;
        }
        inPart += blocks[i].text.size();
    }
    return starts;
}

// One part of the page's blocks, cut with words of its own.
struct CutPart {
    std::unique_ptr<PageWords> words;
    CutText cut;
};

// Adds a part cut after the text already in `cut`: its words take the ids of
// `words` and its indexes move past what is there, as if cut in one run.
void appendPart(CutPart& part, PageWords& words, CutText& cut)
{
    std::vector<std::uint32_t> idOf(part.words->size());
    for (std::uint32_t id = 0; id < idOf.size(); ++id)
        idOf[id] = words.adopt(part.words->take(id));
    const std::size_t wordBase = cut.words.size();
    const std::size_t sentenceBase = cut.sentences.size();
    for (const std::uint32_t id : part.cut.words)
        cut.words.push_back(idOf[id]);
    for (Sentence s : part.cut.sentences) {
        s.first += wordBase;
        cut.sentences.push_back(s);
    }
    for (Block b : part.cut.blocks) {
        b.firstSentence += sentenceBase;
        b.firstWord += wordBase;
        cut.blocks.push_back(b);
    }
}

// How a page's blocks are cut.
struct CutSetup {
    std::string language; // the cutter's
    const WordLists& lists;
    bool withHeadings;
    const base::Progress& progress; // asked between blocks
};

// Cuts blocks[from, to) into `cut`. Throws base::Cancelled when the progress asks to stop.
void cutRange(const std::vector<TextBlock>& blocks, std::size_t from, std::size_t to, const CutSetup& setup,
              TextCutter& cutter, PageWords& words, CutText& cut)
{
    for (std::size_t i = from; i < to; ++i) {
        if (setup.progress.cancelRequested())
            throw base::Cancelled();
        cutter.cut(blocks[i], words, cut, setup.withHeadings);
    }
}

// Cuts the blocks into `cut`, a large page's in parts on several threads
// joined in page order: the same words, sentences and ids as one run gives.
void cutBlocks(const std::vector<TextBlock>& blocks, const CutSetup& setup, PageWords& words, CutText& cut)
{
    const std::vector<std::size_t> starts = partStarts(blocks);
    if (starts.size() == 1) {
        cutRange(blocks, 0, blocks.size(), setup, textCutter(setup.language), words, cut);
        return;
    }
    std::vector<CutPart> parts(starts.size());
    partPool().forEach(
        starts.size(),
        [&](std::size_t p) {
            TextCutter& cutter = textCutter(setup.language); // this thread's
            parts[p].words = std::make_unique<PageWords>(cutter.wordCase(), setup.lists);
            const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : blocks.size();
            cutRange(blocks, starts[p], end, setup, cutter, *parts[p].words, parts[p].cut);
        },
        setup.progress);
    std::size_t wordCount = 0, sentenceCount = 0, blockCount = 0;
    for (const CutPart& part : parts) {
        wordCount += part.cut.words.size();
        sentenceCount += part.cut.sentences.size();
        blockCount += part.cut.blocks.size();
    }
    cut.words.reserve(cut.words.size() + wordCount);
    cut.sentences.reserve(cut.sentences.size() + sentenceCount);
    cut.blocks.reserve(cut.blocks.size() + blockCount);
    for (CutPart& part : parts)
        appendPart(part, words, cut);
}

// Counts the syllables of the page's distinct words, each once: a large page's
// in parts on the part threads, each with the syllables it met before.
void countSyllables(PageWords& words, const SyllableCounter& counter, const base::Progress& progress)
{
    constexpr std::size_t kWordsAPart = 2048; // fewer cost less than a thread's start
    const std::size_t parts = base::WorkPool::partsFor(kMostParts, words.size(), kWordsAPart);
    if (parts <= 1) {
        words.countSyllables(counter, 0, words.size());
        return;
    }
    partPool().forEach(
        parts,
        [&](std::size_t p) { words.countSyllables(counter, words.size() * p / parts, words.size() * (p + 1) / parts); },
        progress);
}

} // namespace

Readability analyseReadability(std::string_view utf8Page, const ReadabilitySettings& settings)
{
    return analyseReadability(utf8Page, audit::PageTree(utf8Page), settings);
}

namespace {

// Readability from the audit's parse into `found`: beside the audit's own work
// on a large page, which the audit waits for before its parse goes.
void readFromParse(const audit::PageTree& tree, const audit::AuditInput& input, const ReadabilitySettings& settings,
                   std::optional<Readability>& found)
{
    constexpr std::size_t kBesideFrom = 64 * 1024; // a smaller page's readability costs less than a thread
    if (!input.beside || input.page.size() < kBesideFrom) {
        found = analyseReadability(input.page, tree, settings);
        return;
    }
    input.beside->start(
        [&settings, &found, &tree, page = input.page] { found = analyseReadability(page, tree, settings); });
}

} // namespace

audit::TreeVisitor readabilityVisitor(const ReadabilitySettings& settings, std::optional<Readability>& found)
{
    return [&settings, &found](const audit::PageTree& tree, const audit::AuditInput& input) {
        readFromParse(tree, input, settings, found);
    };
}

audit::TreeVisitor readabilityVisitor(std::shared_ptr<SharedReadability> shared)
{
    return [shared = std::move(shared)](const audit::PageTree& tree, const audit::AuditInput& input) {
        readFromParse(tree, input, shared->settings, shared->found);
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
    if (formula && formula->needsSyllables) // the patterns load while the text is cut
        preloadSyllableCounter(result.language, settings.hyphenationFolder);
    TextCutter& cutter = textCutter(result.language.empty() ? "en" : result.language);
    if (!cutter.usable())
        return result;
    const WordLists& lists = sharedWordLists(settings.dataFolder, result.language);
    PageWords words(cutter.wordCase(), lists);
    CutText cut;
    const base::Progress& progress = settings.progress ? *settings.progress : base::noProgress();
    cutBlocks(readableBlocks(tree),
              {result.language.empty() ? "en" : result.language, lists, settings.keepPassages, progress}, words, cut);
    const std::vector<Block>& blocks = cut.blocks;

    std::vector<const Sentence*> sentences; // of the paragraphs, not the headings
    for (const Block& b : blocks)
        if (!b.heading)
            for (std::size_t i = 0; i < b.sentenceCount; ++i)
                sentences.push_back(&cut.sentences[b.firstSentence + i]);
    for (const Block& b : blocks)
        if (!b.heading)
            result.counts.words += b.words;
    result.counts.sentences = sentences.size();

    const SyllableCounter& syllables = sharedSyllableCounter(result.language, settings.hyphenationFolder);
    result.hyphenation = syllables.available();
    if (result.hyphenation)
        countSyllables(words, syllables, progress);
    PassageKeeper kept(settings.keepPassages ? &result.passages : nullptr);
    if (kept.keeping())
        kept.keepWords(lowerCaseWords(cut, words));
    std::size_t longSentences = 0, passive = 0, transitions = 0;
    for (const Sentence* s : sentences) {
        const std::span<const std::uint32_t> ids = cut.wordsOf(*s);
        const bool isLong = s->count > settings.rules.thresholds().sentenceWords;
        const bool inPassive = !lists.passive.empty() && isPassive(ids, words);
        longSentences += isLong ? 1 : 0;
        passive += inPassive ? 1 : 0;
        if (isLong)
            kept.add(PassageKind::LongSentence, s->first, s->count, s->offset);
        if (inPassive)
            kept.add(PassageKind::PassiveSentence, s->first, s->count, s->offset);
        transitions += holdsTransition(ids, words, lists.transitions) ? 1 : 0;
        for (const std::uint32_t id : ids) {
            const PageWords::Word& w = words[id];
            result.counts.letters += w.letters;
            result.counts.longWords += w.letters > 6 ? 1 : 0;
            if (result.hyphenation)
                result.counts.syllables += w.syllables;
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
    Checker checker(settings, utf8Page, words, result.findings, kept);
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
        checker.sameStarts(sentences, cut);
    checker.subheadings(blocks);
    return result;
}

} // namespace keyloom::readability
