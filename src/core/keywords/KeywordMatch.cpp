#include "keywords/KeywordMatch.h"

#include "base/ByteText.h"
#include "keywords/MultiSubstringCounter.h"
#include "keywords/SubstringCounter.h"
#include "keywords/UnicodeBody.h"
#include "keywords/WordIdSequenceCounter.h"
#include "text/Conversion.h"
#include "text/UnicodeWords.h"
#include "words/WordTable.h"

#include <cstring>

namespace keyloom::keywords {

namespace {

std::string inCase(std::string_view text, bool caseInsensitive)
{
    return caseInsensitive ? base::toUpperAscii(text) : std::string(text);
}

// A page text or keyword as Unicode Words compare it.
std::string unicodeForm(std::string_view text, const text::Encoding& encoding, bool caseInsensitive)
{
    return text::comparableText(unicodeBodyText(text, encoding), caseInsensitive);
}

std::vector<std::string> keywordForms(const KeywordTable& table, bool caseInsensitive, const UnicodeMatching& unicode)
{
    std::vector<std::string> forms;
    forms.reserve(table.records.size());
    for (const KeywordRecord& record : table.records)
        forms.push_back(unicode ? unicodeForm(record.text, *unicode, caseInsensitive)
                                : inCase(record.text, caseInsensitive));
    return forms;
}

void countSubstrings(KeywordTable& table, std::string_view pageText, bool caseInsensitive,
                     const UnicodeMatching& unicode)
{
    std::vector<std::int64_t> counts;
    if (unicode)
        counts = MultiSubstringCounter(keywordForms(table, caseInsensitive, unicode), false)
                     .count(unicodeForm(pageText, *unicode, caseInsensitive));
    else
        counts = MultiSubstringCounter(table.keywordTexts(), caseInsensitive).count(pageText);
    for (std::size_t k = 0; k < counts.size(); ++k)
        table.records[k].bodyMatches += counts[k];
}

void countWordSequences(KeywordTable& table, const words::WordTable& words, bool caseInsensitive,
                        const UnicodeMatching& unicode)
{
    const std::vector<std::string> keywords = keywordForms(table, caseInsensitive, unicode);
    const std::vector<std::int64_t> counts =
        unicode ? WordIdSequenceCounter(keywords, words.list(),
                                        [&](std::string_view word) {
                                            return text::comparableText(text::toUtf8(word, *unicode), caseInsensitive);
                                        })
                      .count()
                : WordIdSequenceCounter(keywords, words.list(), caseInsensitive).count();
    for (std::size_t k = 0; k < counts.size(); ++k)
        table.records[k].bodyMatches += counts[k];
}

} // namespace

std::string singleSpaced(std::string_view text) { return base::collapseSpaces(text); }

std::int64_t countTitleMatches(KeywordTable& table, std::string_view title, bool caseInsensitive,
                               const UnicodeMatching& unicode)
{
    const std::string unicodeTitle = unicode ? unicodeForm(title, *unicode, caseInsensitive) : std::string();
    const std::vector<std::string> forms =
        unicode ? keywordForms(table, caseInsensitive, unicode) : std::vector<std::string>();
    std::int64_t keywordsInTitle = 0;
    for (std::size_t k = 0; k < table.records.size(); ++k) {
        KeywordRecord& record = table.records[k];
        record.titleMatches = unicode ? SubstringCounter(forms[k]).count(unicodeTitle)
                                      : SubstringCounter(record.text, caseInsensitive).count(title);
        if (record.titleMatches > 0)
            ++keywordsInTitle;
    }
    return keywordsInTitle;
}

void countPageMatches(KeywordTable& table, std::string_view pageText, const words::WordTable& words,
                      bool caseInsensitive, bool wordSequenceMode, const UnicodeMatching& unicode)
{
    if (wordSequenceMode)
        countWordSequences(table, words, caseInsensitive, unicode);
    else
        countSubstrings(table, pageText, caseInsensitive, unicode);
}

std::string viewBodyWordText(const words::WordTable& words)
{
    const std::int64_t count = words.wordCount();
    if (count == 0)
        return {};
    std::size_t length = 0;
    for (std::int64_t i = 0; i < count; ++i)
        length += words.word(i).size();
    std::string text(length + 2 * static_cast<std::size_t>(count - 1), ' ');
    char* out = text.data();
    for (std::int64_t i = 0; i < count; ++i) {
        if (i > 0) {
            *out = ',';
            out += 2; // the space is there already
        }
        const std::string_view word = words.word(i);
        if (!word.empty())
            std::memcpy(out, word.data(), word.size());
        out += word.size();
    }
    return text;
}

} // namespace keyloom::keywords
