#include "keywords/RepeatCheck.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace keyloom::keywords {

namespace {

// Appends whole lines until the next one would pass the size limit; from then
// on nothing more is written.
class LimitedLines {
public:
    LimitedLines(std::string& list, std::size_t limit) : m_list(list), m_limit(limit) {}

    void add(std::string_view text, std::int64_t times)
    {
        if (m_full || times <= 0)
            return;
        const std::size_t lineLength = text.size() + 2;
        const std::size_t room = m_list.size() < m_limit ? (m_limit - m_list.size()) / lineLength : 0;
        const auto wanted = static_cast<std::uint64_t>(times);
        const std::size_t fit = wanted < room ? static_cast<std::size_t>(wanted) : room;
        if (fit < wanted)
            m_full = true;
        if (fit == 0)
            return;
        // The same line many times: write it once, then double the written block.
        const std::size_t start = m_list.size();
        m_list.append(text);
        m_list.append("\r\n");
        for (std::size_t written = 1; written < fit;) {
            const std::size_t more = written < fit - written ? written : fit - written;
            m_list.append(m_list.data() + start, more * lineLength);
            written += more;
        }
    }

    // Room for a list of `bytes` (at most the limit), so that it grows once.
    void expect(std::uint64_t bytes) { m_list.reserve(bytes < m_limit ? static_cast<std::size_t>(bytes) : m_limit); }

private:
    std::string& m_list;
    std::size_t m_limit;
    bool m_full = false;
};

// Counts inserted values below a bound (values 0 .. size-1).
class PrefixCounter {
public:
    explicit PrefixCounter(std::size_t size) : m_tree(size + 1, 0) {}

    void insert(std::size_t value)
    {
        for (std::size_t k = value + 1; k < m_tree.size(); k += k & (~k + 1))
            ++m_tree[k];
    }

    // How many inserted values are below `bound`.
    std::int64_t countBelow(std::size_t bound) const
    {
        std::int64_t total = 0;
        for (std::size_t k = bound; k > 0; k -= k & (~k + 1))
            total += m_tree[k];
        return total;
    }

private:
    std::vector<std::int64_t> m_tree;
};

// Without blanking the list never changes: record i lists its text once for
// every later record with the same text.
int listRepeatsKeeping(const std::vector<KeywordRecord>& records, LimitedLines& lines)
{
    const std::size_t n = records.size();
    std::vector<std::int64_t> laterSame(n, 0);
    std::unordered_map<std::string_view, std::int64_t> seen;
    std::uint64_t listBytes = 0;
    for (std::size_t i = n; i-- > 0;) {
        laterSame[i] = seen[records[i].text]++;
        listBytes += static_cast<std::uint64_t>(laterSame[i]) * (records[i].text.size() + 2);
    }
    lines.expect(listBytes);
    int found = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (laterSame[i] > 0) {
            found = 1;
            lines.add(records[i].text, laterSame[i]);
        }
    }
    return found;
}

// With blanking, a non-empty record still holding its text when its turn comes
// is the first of its text: it lists the text once per later copy and blanks
// them. A record that is blank at its turn lists one empty line for every later
// record that is blank at that moment: an originally empty one, or a later copy
// whose first occurrence came before the turn.
int listRepeatsBlanking(std::vector<KeywordRecord>& records, LimitedLines& lines)
{
    const std::size_t n = records.size();
    constexpr std::size_t kNever = SIZE_MAX;
    constexpr std::size_t kAlways = 0; // blank before any turn
    // blankFrom[i]: 1 + the turn after which record i is blank; kAlways for an
    // empty text, kNever for the first record of a text.
    std::vector<std::size_t> blankFrom(n, kNever);
    std::unordered_map<std::string_view, std::size_t> firstOf;
    std::unordered_map<std::string_view, std::int64_t> copies;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view text = records[i].text;
        if (text.empty()) {
            blankFrom[i] = kAlways;
            continue;
        }
        auto [it, inserted] = firstOf.try_emplace(text, i);
        if (!inserted) {
            blankFrom[i] = it->second + 1;
            ++copies[text];
        }
    }

    std::vector<std::int64_t> blanksAfter(n, 0);
    PrefixCounter counter(n + 1);
    for (std::size_t i = n; i-- > 0;) {
        if (blankFrom[i] == kNever)
            continue;
        blanksAfter[i] = counter.countBelow(i + 1); // blank at turn i: blankFrom <= i
        counter.insert(blankFrom[i]);
    }

    std::uint64_t listBytes = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (blankFrom[i] == kNever) {
            const auto it = copies.find(records[i].text);
            if (it != copies.end())
                listBytes += static_cast<std::uint64_t>(it->second) * (records[i].text.size() + 2);
        } else {
            listBytes += static_cast<std::uint64_t>(blanksAfter[i]) * 2;
        }
    }
    lines.expect(listBytes);

    int found = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (blankFrom[i] == kNever) {
            const auto it = copies.find(records[i].text);
            if (it != copies.end()) {
                found = 1;
                lines.add(records[i].text, it->second);
            }
        } else if (blanksAfter[i] > 0) {
            found = 1;
            lines.add("", blanksAfter[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (blankFrom[i] != kNever)
            records[i].text.clear();
    return found;
}

} // namespace

int checkRepeats(std::vector<KeywordRecord>& records, bool removeDoubles, std::string& list, std::size_t listLimit)
{
    list.clear();
    if (records.size() < 2)
        return 0;
    LimitedLines lines(list, listLimit);
    return removeDoubles ? listRepeatsBlanking(records, lines) : listRepeatsKeeping(records, lines);
}

} // namespace keyloom::keywords
