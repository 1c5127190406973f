#include "readability/PassagePlaces.h"

#include "readability/WordCase.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

namespace keyloom::readability {

namespace {

// How many words of the shown text may stand between two words found one after the other.
constexpr std::size_t kNearWords = 8;

struct ShownWord {
    std::uint64_t key = 0; // of its lower case, as the analysis keeps its words
    TextSpan span;
};

// The shown text's words as the analysis cuts them: ICU's word breaks for the
// language, a word holding at least one letter, in the language's lower case.
std::vector<ShownWord> shownWords(std::u16string_view shown, const std::string& language)
{
    std::vector<ShownWord> found;
    const icu::Locale locale(language.empty() ? "en" : language.c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(locale, status));
    if (U_FAILURE(status) || shown.empty())
        return found;
    const icu::UnicodeString text(false, shown.data(), static_cast<int32_t>(shown.size()));
    words->setText(text);
    const WordCase wordCase(locale);
    for (int32_t start = words->first(), end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        if (words->getRuleStatus() < UBRK_WORD_NONE_LIMIT)
            continue;
        const icu::UnicodeString word = text.tempSubStringBetween(start, end);
        bool letter = false;
        for (int32_t i = 0; i < word.length() && !letter; i = word.moveIndex32(i, 1))
            letter = u_isalpha(word.char32At(i)) != 0;
        if (!letter)
            continue;
        ShownWord shownWord;
        shownWord.key = wordKey(wordCase.lower(word));
        shownWord.span = {static_cast<std::size_t>(start), static_cast<std::size_t>(end)};
        found.push_back(std::move(shownWord));
    }
    return found;
}

// Where each word stands in the shown text, in order.
class WordIndex {
public:
    explicit WordIndex(const std::vector<ShownWord>& words)
    {
        for (std::size_t i = 0; i < words.size(); ++i)
            m_places[words[i].key].push_back(i);
    }
    // The first place of `word` at or after `from`, if any.
    std::optional<std::size_t> next(std::uint64_t word, std::size_t from) const
    {
        const auto places = m_places.find(word);
        if (places == m_places.end())
            return std::nullopt;
        const auto at = std::lower_bound(places->second.begin(), places->second.end(), from);
        if (at == places->second.end())
            return std::nullopt;
        return *at;
    }

private:
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_places;
};

// Whether a word found far on at `at` is followed there: the next of the
// analysis' words after word `i` that the shown text still holds after `at`
// stands near it. Words it no longer holds are passed over (the word list
// leaves filter words out), a few of them at most.
bool followedThere(const WordIndex& index, const std::vector<std::uint64_t>& words, std::size_t i, std::size_t at)
{
    const std::size_t last = std::min(words.size(), i + 1 + kNearWords);
    for (std::size_t j = i + 1; j < last; ++j)
        if (const std::optional<std::size_t> after = index.next(words[j], at + 1))
            return *after - at <= kNearWords + 1;
    return false;
}

} // namespace

PassagePlaces::PassagePlaces(const Readability& readability, std::u16string_view shown)
{
    const std::vector<std::uint64_t>& words = readability.passages.words;
    m_wordSpans.resize(words.size());
    const std::vector<ShownWord> shownList = shownWords(shown, readability.language);
    const WordIndex index(shownList);
    std::size_t from = 0; // the shown word after the last one found
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<std::size_t> at = index.next(words[i], from);
        if (!at)
            continue;
        if (*at - from > kNearWords && !followedThere(index, words, i, *at))
            continue; // far on, and not followed there
        m_wordSpans[i] = shownList[*at].span;
        from = *at + 1;
        ++m_found;
    }
}

std::optional<TextSpan> PassagePlaces::spanOf(const Passage& passage) const
{
    const std::size_t end = std::min(passage.firstWord + passage.wordCount, m_wordSpans.size());
    std::optional<TextSpan> span;
    for (std::size_t i = passage.firstWord; i < end; ++i) {
        if (!m_wordSpans[i])
            continue;
        if (!span)
            span = m_wordSpans[i];
        span->end = m_wordSpans[i]->end;
    }
    return span;
}

} // namespace keyloom::readability
