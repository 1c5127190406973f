/*
 * Builds and trims the keyword list of a scan. The two loaders cut a text with split, which leaves
 * its pieces in splitItems, and pass them to addKeyword, which appends records with zero counts.
 * findRepeats and removeBlanked work as a pair: the first may blank texts, the second erases those
 * records. dropRareKeywords and sortByMatches read bodyMatches, so they have a use only after
 * matching has filled it.
 */
#include "keywords/KeywordTable.h"

#include "base/ByteText.h"
#include "html/MetaTagTable.h"
#include "keywords/RepeatCheck.h"
#include "words/FilterLookup.h"

#include <algorithm>
#include <unordered_map>

namespace keyloom::keywords {

void KeywordTable::reset()
{
    records.clear();
    splitItems.clear();
    splitCount = 0;
    repeatedList.clear();
}

std::int64_t KeywordTable::split(std::string_view text)
{
    splitItems.clear();
    std::size_t itemStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        const bool last = i + 1 == text.size();
        // The last character closes an item even when it is a comma, and then stays in it: "a,b,"
        // gives "a" and "b,", while "a,," gives "a" and ",", which addKeyword refuses.
        if (code == ',' || code < 13 || last) {
            const std::size_t itemEnd = last ? text.size() : i;
            splitItems.push_back(base::trimSpaces(text.substr(itemStart, itemEnd - itemStart)));
            itemStart = i + 1;
        }
    }
    return static_cast<std::int64_t>(splitItems.size());
}

void KeywordTable::addKeyword(std::string_view item)
{
    std::string text = base::trimSpaces(item);
    if (text.empty() || text == ",")
        return;
    records.push_back({std::move(text), 0, 0});
}

void KeywordTable::addPageKeywords(const html::MetaTagTable& table)
{
    splitCount = split(table.valueOf("keywords"));
    for (const std::string& item : splitItems)
        addKeyword(item);
}

void KeywordTable::addUserKeywords(std::string& additionalKeywords, const words::FilterLookup& filters)
{
    std::string text = base::trimSpaces(additionalKeywords);
    // split would leave a final comma inside the last keyword, so it is removed first.
    if (!text.empty() && text.back() == ',')
        text.pop_back();
    additionalKeywords = text;
    if (text.empty())
        return;
    splitCount = split(text);
    // A phrase is looked up by a search of the whole dictionary: each
    // different one once, however often it is given.
    std::unordered_map<std::string, bool> phraseFiltered;
    for (const std::string& item : splitItems) {
        std::string lower = base::toLowerAscii(item);
        bool filtered = false;
        if (lower.find(' ') == std::string::npos) {
            filtered = filters.containsWord(lower);
        } else {
            // try_emplace may move lower into the map, so the search reads the key from there.
            auto [known, added] = phraseFiltered.try_emplace(std::move(lower), false);
            if (added)
                known->second = filters.containsText(known->first);
            filtered = known->second;
        }
        if (!filtered)
            addKeyword(item);
    }
}

int KeywordTable::findRepeats(bool removeDoubles)
{
    return checkRepeats(records, removeDoubles, repeatedList, repeatedListLimit);
}

void KeywordTable::removeBlanked()
{
    std::erase_if(records, [](const KeywordRecord& record) { return record.text.empty(); });
}

void KeywordTable::dropRareKeywords(bool optionTicked, std::string_view dropDownText)
{
    if (!optionTicked)
        return;
    const std::string shown = base::trimSpaces(dropDownText);
    std::int64_t minimum = 0;
    std::size_t digits = 0;
    // Reads at most three leading digits: "25 or more" gives 25. Text without a leading digit
    // drops nothing.
    for (; digits < 3 && digits < shown.size() && shown[digits] >= '0' && shown[digits] <= '9'; ++digits)
        minimum = minimum * 10 + (shown[digits] - '0');
    if (digits == 0)
        return;
    for (KeywordRecord& record : records)
        if (record.bodyMatches < minimum)
            record.text.clear();
    removeBlanked();
}

void KeywordTable::sortByMatches(bool sortFlag)
{
    if (!sortFlag)
        return;
    // Reversing before a stable sort turns ties round: a=2, b=5, c=2 becomes c, b, a and then b,
    // c, a.
    std::reverse(records.begin(), records.end());
    std::stable_sort(records.begin(), records.end(),
                     [](const KeywordRecord& a, const KeywordRecord& b) { return a.bodyMatches > b.bodyMatches; });
}

std::vector<std::string> KeywordTable::keywordTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const KeywordRecord& record : records)
        texts.push_back(record.text);
    return texts;
}

} // namespace keyloom::keywords
