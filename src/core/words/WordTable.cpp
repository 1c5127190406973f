#include "words/WordTable.h"

#include "words/WordCutter.h"

#include <algorithm>
#include <numeric>

namespace keyloom::words {

namespace {

// Room in the word list is reserved from the body size with this many body
// bytes per word; more words only cost one more growth step.
constexpr std::size_t kBodyBytesPerWordGuess = 6;

bool hasUpperCase(std::string_view word)
{
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void lowerInto(std::string_view word, std::string& out)
{
    out.assign(word);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
}

} // namespace

void WordTable::resetList() { m_list.clear(); }

void WordTable::clearDictionary()
{
    m_words.clear();
    m_counts.clear();
    m_index.clear();
}

void WordTable::countWords(std::string_view body, const CharTables& chars, const FilterLookup& filters, bool forceCase,
                           bool ignoreAlphaNumeric, base::Progress& progress)
{
    m_forceCase = forceCase;
    m_ignoreAlphaNumeric = ignoreAlphaNumeric;
    m_filters = filters;
    clearDictionary();
    if (m_unicodeWords)
        cutAndTallyUnicode(body, chars, filters, progress);
    else
        cutAndTally(body, chars, filters, progress);
    takeTallies();
    sortDictionary();
}

// Words are taken as addToList and countWord
// take them, in one pass: the kinds of byte the cutter reports decide the
// alphanumeric and case rules without another look at the word.
void WordTable::cutAndTally(std::string_view body, const CharTables& chars, const FilterLookup& filters,
                            base::Progress& progress)
{
    constexpr std::uint32_t kWordsBetweenReports = 1 << 16;
    std::uint32_t untilReport = kWordsBetweenReports;
    const auto total = static_cast<std::int64_t>(body.size());
    const WordCutter cutter(chars);
    // The list's pool may hold words of earlier counts: none is seen yet in this one.
    m_tallies.assign(static_cast<std::size_t>(m_list.pool().size()), Tally{});
    m_firstSeen.clear();
    m_list.reserve(body.size() / kBodyBytesPerWordGuess);
    cutter.forEachWord(body, [&](std::string_view word, std::uint8_t kinds) {
        if (--untilReport == 0) {
            untilReport = kWordsBetweenReports;
            progress.step(word.data() - body.data(), total);
        }
        if (word.size() < 2)
            return;
        if (m_ignoreAlphaNumeric && (kinds & WordCutter::kNotLetter) != 0)
            return;
        if (m_forceCase && (kinds & WordCutter::kUpperCase) != 0) {
            lowerInto(word, m_caseScratch);
            word = m_caseScratch;
        }
        tally(m_list.appendInterned(word).id, word, filters);
    });
}

// The filter test is made once per distinct word and count.
void WordTable::tally(std::int64_t id, std::string_view word, const FilterLookup& filters)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= m_tallies.size())
        m_tallies.resize(index + 1);
    Tally& entry = m_tallies[index];
    if (!entry.seen) {
        entry.seen = true;
        entry.counted = !isFiltered(word, filters);
        m_firstSeen.push_back(id);
    }
    if (entry.counted)
        ++entry.count;
}

// The counted words in order of first sight, as countWord adds them.
void WordTable::takeTallies()
{
    m_words.reserve(m_firstSeen.size());
    m_counts.reserve(m_firstSeen.size());
    for (const std::int64_t id : m_firstSeen) {
        const Tally& entry = m_tallies[static_cast<std::size_t>(id)];
        if (!entry.counted)
            continue;
        m_words.emplace_back(m_list.pool().word(id));
        m_counts.push_back(entry.count);
    }
    std::vector<Tally>().swap(m_tallies);
    std::vector<std::int64_t>().swap(m_firstSeen);
}

std::optional<std::string_view> WordTable::accepted(std::string_view word)
{
    if (m_forceCase && hasUpperCase(word)) {
        lowerInto(word, m_caseScratch);
        word = m_caseScratch;
    }
    if (m_ignoreAlphaNumeric) {
        for (char c : word) {
            if (!CharTables::isAlpha(static_cast<unsigned char>(c)))
                return std::nullopt;
        }
    }
    return word;
}

void WordTable::addToList(std::string_view word)
{
    if (const auto taken = accepted(word))
        m_list.append(*taken);
}

void WordTable::countWord(std::string_view word)
{
    if (const auto taken = accepted(word))
        countAccepted(*taken, m_filters);
}

// The filter test is made on the lower-case form whatever the case flag says.
bool WordTable::isFiltered(std::string_view word, const FilterLookup& filters)
{
    if (!hasUpperCase(word))
        return filters.containsWord(word);
    lowerInto(word, m_lowerScratch);
    return filters.containsWord(m_lowerScratch);
}

void WordTable::countAccepted(std::string_view word, const FilterLookup& filters)
{
    if (isFiltered(word, filters))
        return;
    const auto next = static_cast<std::int64_t>(m_words.size());
    const std::int64_t found = m_index.findOrAdd(word, next, m_words);
    if (found >= 0) {
        ++m_counts[static_cast<std::size_t>(found)];
        return;
    }
    m_words.emplace_back(word);
    m_counts.push_back(1);
}

// Descending count; among equal counts the entry added later first. A stable
// sort by count over the entries taken in reverse order of addition gives
// exactly that, for any count.
void WordTable::sortDictionary()
{
    std::vector<std::size_t> order(m_words.size());
    std::iota(order.rbegin(), order.rend(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return m_counts[a] > m_counts[b]; });

    std::vector<std::string> words;
    std::vector<std::int64_t> counts;
    words.reserve(order.size());
    counts.reserve(order.size());
    for (std::size_t i : order) {
        words.push_back(std::move(m_words[i]));
        counts.push_back(m_counts[i]);
    }
    m_words = std::move(words);
    m_counts = std::move(counts);
    rebuildIndex();
}

void WordTable::rebuildIndex()
{
    m_index.clear();
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_index.findOrAdd(m_words[i], static_cast<std::int64_t>(i), m_words);
}

} // namespace keyloom::words
