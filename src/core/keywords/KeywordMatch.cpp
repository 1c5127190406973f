/*
 * Counts keyword occurrences in the title and the page, and joins the word list into one text for
 * viewing. countPageMatches hands over to substring counting or to word sequence counting,
 * depending on the mode. Both ways return one count per keyword and add it to the record with the
 * same index, so the order of texts and records must agree. Body counts add up over calls, while
 * title counts are replaced.
 */
#include "keywords/KeywordMatch.h"

#include "base/ByteText.h"
#include "keywords/MultiSubstringCounter.h"
#include "keywords/SubstringCounter.h"
#include "keywords/WordIdSequenceCounter.h"
#include "words/WordTable.h"

#include <cstring>

namespace keyloom::keywords {

namespace {

std::string inCase(std::string_view text, bool caseInsensitive)
{
    return caseInsensitive ? base::toUpperAscii(text) : std::string(text);
}

void countSubstrings(KeywordTable& table, std::string_view pageText, bool caseInsensitive)
{
    const MultiSubstringCounter counter(table.keywordTexts(), caseInsensitive);
    const std::vector<std::int64_t> counts = counter.count(pageText);
    for (std::size_t k = 0; k < counts.size(); ++k)
        table.records[k].bodyMatches += counts[k];
}

void countWordSequences(KeywordTable& table, const words::WordTable& words, bool caseInsensitive)
{
    std::vector<std::string> keywords;
    keywords.reserve(table.records.size());
    // The copies are folded, not the records, which keep their spelling.
    for (const KeywordRecord& record : table.records)
        keywords.push_back(inCase(record.text, caseInsensitive));
    const std::vector<std::int64_t> counts = WordIdSequenceCounter(keywords, words.list(), caseInsensitive).count();
    for (std::size_t k = 0; k < counts.size(); ++k)
        table.records[k].bodyMatches += counts[k];
}

} // namespace

std::string singleSpaced(std::string_view text) { return base::collapseSpaces(text); }

std::int64_t countTitleMatches(KeywordTable& table, std::string_view title, bool caseInsensitive)
{
    std::int64_t keywordsInTitle = 0;
    for (KeywordRecord& record : table.records) {
        record.titleMatches = SubstringCounter(record.text, caseInsensitive).count(title);
        // Counts keywords, not occurrences: one found three times in the title adds 1.
        if (record.titleMatches > 0)
            ++keywordsInTitle;
    }
    return keywordsInTitle;
}

void countPageMatches(KeywordTable& table, std::string_view pageText, const words::WordTable& words,
                      bool caseInsensitive, bool wordSequenceMode)
{
    if (wordSequenceMode)
        countWordSequences(table, words, caseInsensitive);
    else
        countSubstrings(table, pageText, caseInsensitive);
}

std::string viewBodyWordText(const words::WordTable& words)
{
    const std::int64_t count = words.wordCount();
    // With no words, count - 1 below would be negative and turn into a huge size.
    if (count == 0)
        return {};
    std::size_t length = 0;
    for (std::int64_t i = 0; i < count; ++i)
        length += words.word(i).size();
    // Each gap takes two bytes, prefilled with spaces: "a" and "bc" need 3 + 2 * 1 = 5 bytes for
    // "a, bc".
    std::string text(length + 2 * static_cast<std::size_t>(count - 1), ' ');
    char* out = text.data();
    for (std::int64_t i = 0; i < count; ++i) {
        if (i > 0) {
            *out = ',';
            out += 2; // the space is there already
        }
        const std::string_view word = words.word(i);
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes. The empty word still gets its separator.
        if (!word.empty())
            std::memcpy(out, word.data(), word.size());
        out += word.size();
    }
    return text;
}

} // namespace keyloom::keywords
