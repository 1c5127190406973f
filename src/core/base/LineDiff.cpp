/*
 * Compares two texts line by line and prints the result in the unified diff form. The constructor
 * splits both texts, sets aside the common lines at the start and end, and has shortestScript()
 * find the edits for the middle. It then walks both line lists in step to fill m_lines, which
 * holds every line of the comparison in output order. The other methods only read that list:
 * hasChanges() and changedLines() filter it, and unified() cuts it into hunks.
 */
#include "base/LineDiff.h"

#include <algorithm>
#include <iterator>

namespace keyloom::base {

namespace {

struct TextLine {
    std::string_view text;
    bool endsWithNewline;
    // The newline takes part in the comparison, so adding one to the last line shows up as a
    // removed and an added line.
    bool operator==(const TextLine& other) const
    {
        return text == other.text && endsWithNewline == other.endsWithNewline;
    }
};

// The lines are views into `text`, which must outlive them. "a\nb" gives "a" with a newline and
// "b" without; "a\n" gives one line, and empty text gives none.
std::vector<TextLine> splitLines(std::string_view text)
{
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back({text.substr(start), false});
            break;
        }
        lines.push_back({text.substr(start, end - start), true});
        start = end + 1;
    }
    return lines;
}

// Beyond this many differing lines the middle is shown as removed, then added:
// still correct, only not the shortest script.
constexpr std::int64_t kMaxEdits = 4000;

enum class Step { Keep, Remove, Add };

// The shortest edit script turning a into b (Myers' greedy forward search), or
// an empty list with `tooMany` set when it is longer than kMaxEdits.
std::vector<Step> shortestScript(const TextLine* a, std::int64_t n, const TextLine* b, std::int64_t m, bool& tooMany)
{
    // Removing all n lines and adding all m is always a valid script, so the search can fail only
    // when n + m exceeds kMaxEdits.
    const std::int64_t max = std::min(n + m, kMaxEdits);
    const std::int64_t offset = max + 1;
    // For each diagonal k = x - y, v holds the furthest x reached, where x and y count the lines
    // used from a and b. Diagonals run from -max to max, and the extra slot at each end lets k - 1
    // and k + 1 be read without a bounds check.
    std::vector<std::int64_t> v(static_cast<std::size_t>(2 * max + 3), 0);
    std::vector<std::vector<std::int64_t>> trace;
    tooMany = true;
    std::int64_t found = -1;
    for (std::int64_t d = 0; d <= max && found < 0; ++d) {
        // The state before each round is saved for the walk back, so memory grows with the square
        // of the number of edits.
        trace.push_back(v);
        for (std::int64_t k = -d; k <= d; k += 2) {
            const auto at = [&](std::int64_t diagonal) -> std::int64_t& {
                return v[static_cast<std::size_t>(diagonal + offset)];
            };
            // Takes the neighbour that reaches further: from k + 1 by adding a line of b (x
            // stays), or from k - 1 by removing a line of a (x grows by one). A tie goes to the
            // removal. In round 0 this reads the zero in diagonal 1, which starts the search at x
            // = 0, y = 0.
            std::int64_t x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            std::int64_t y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return {};
    tooMany = false;
    std::vector<Step> steps;
    std::int64_t x = n;
    std::int64_t y = m;
    for (std::int64_t d = found; d > 0; --d) {
        const std::vector<std::int64_t>& before = trace[static_cast<std::size_t>(d)];
        const auto at = [&](std::int64_t diagonal) { return before[static_cast<std::size_t>(diagonal + offset)]; };
        const std::int64_t k = x - y;
        // Repeats the forward choice from the same values: a round writes only diagonals of its
        // own parity, so its neighbours still match the saved copy. For a = A, B and b = B, the
        // walk back meets Keep, then Remove, and the reversal gives Remove, Keep.
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const std::int64_t previousK = down ? k + 1 : k - 1;
        const std::int64_t previousX = at(previousK);
        const std::int64_t previousY = previousX - previousK;
        // Undoes the matching run that followed the edit; it stops where the edit itself landed.
        while (x > previousX && y > previousY) {
            steps.push_back(Step::Keep);
            --x;
            --y;
        }
        steps.push_back(down ? Step::Add : Step::Remove);
        x = previousX;
        y = previousY;
    }
    // With no edits left, the rest is the matching run from the very start.
    while (x > 0 && y > 0) {
        steps.push_back(Step::Keep);
        --x;
        --y;
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace

LineDiff::LineDiff(std::string_view oldText, std::string_view newText)
{
    const std::vector<TextLine> a = splitLines(oldText);
    const std::vector<TextLine> b = splitLines(newText);
    const auto n = static_cast<std::int64_t>(a.size());
    const auto m = static_cast<std::int64_t>(b.size());
    std::int64_t prefix = 0;
    while (prefix < n && prefix < m && a[prefix] == b[prefix])
        ++prefix;
    std::int64_t suffix = 0;
    // The bounds exclude the prefix, so no line is counted twice. Going from two equal lines to
    // one gives prefix 1 and suffix 0, leaving one line to remove.
    while (suffix < n - prefix && suffix < m - prefix && a[n - 1 - suffix] == b[m - 1 - suffix])
        ++suffix;

    std::int64_t i = 0;
    std::int64_t j = 0;
    const auto keep = [&] {
        m_lines.push_back({Kind::Same, i + 1, j + 1, a[i].text, a[i].endsWithNewline});
        ++i;
        ++j;
    };
    const auto remove = [&] {
        // Line numbers are 1-based; 0 marks the side on which the line does not exist.
        m_lines.push_back({Kind::Removed, i + 1, 0, a[i].text, a[i].endsWithNewline});
        ++i;
    };
    const auto add = [&] {
        m_lines.push_back({Kind::Added, 0, j + 1, b[j].text, b[j].endsWithNewline});
        ++j;
    };
    while (i < prefix)
        keep();
    bool tooMany = false;
    const std::vector<Step> steps =
        shortestScript(a.data() + prefix, n - prefix - suffix, b.data() + prefix, m - prefix - suffix, tooMany);
    // The script is empty in this case, so the loop over steps below adds nothing more.
    if (tooMany) {
        while (i < n - suffix)
            remove();
        while (j < m - suffix)
            add();
    }
    for (Step step : steps) {
        if (step == Step::Keep)
            keep();
        else if (step == Step::Remove)
            remove();
        else
            add();
    }
    // The middle has brought i and j to the start of the common suffix, so both lists run out
    // together.
    while (i < n)
        keep();
}

bool LineDiff::hasChanges() const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [](const Line& line) { return line.kind != Kind::Same; });
}

std::vector<LineDiff::Line> LineDiff::changedLines() const
{
    std::vector<Line> changed;
    std::copy_if(m_lines.begin(), m_lines.end(), std::back_inserter(changed),
                 [](const Line& line) { return line.kind != Kind::Same; });
    return changed;
}

namespace {

std::string range(std::int64_t start, std::int64_t count)
{
    // An empty range names the line before it, as the unified form has it.
    if (count == 0)
        return std::to_string(start - 1) + ",0";
    // A start of 4 gives "4" for one line, "4,3" for three and "3,0" for none.
    return count == 1 ? std::to_string(start) : std::to_string(start) + "," + std::to_string(count);
}

} // namespace

std::string LineDiff::unified(std::string_view oldName, std::string_view newName, int context) const
{
    if (!hasChanges())
        return "";
    std::string out = "--- " + std::string(oldName) + "\n+++ " + std::string(newName) + "\n";
    const auto total = static_cast<std::int64_t>(m_lines.size());
    const auto isChange = [&](std::int64_t p) { return m_lines[static_cast<std::size_t>(p)].kind != Kind::Same; };
    // How many lines of the old (or new) text come before line p of the diff.
    const auto lineNumberBefore = [&](std::int64_t p, bool old) {
        // Rescans the list from its beginning, but is needed only for a hunk with no lines on one
        // side.
        return std::count_if(m_lines.begin(), m_lines.begin() + p,
                             [old](const Line& line) { return line.kind != (old ? Kind::Added : Kind::Removed); });
    };
    std::int64_t p = 0;
    while (p < total) {
        while (p < total && !isChange(p))
            ++p;
        if (p >= total)
            break;
        const std::int64_t start = std::max<std::int64_t>(0, p - context);
        std::int64_t end = p; // one past the hunk's last line
        std::int64_t lastChange = p;
        // Extends the hunk while the gap between changes is at most 2 * context lines. With a
        // context of 3, changes at 10 and 17 share a hunk; changes at 10 and 18 do not, and the
        // hunks then cover up to 13 and from 15, so they never overlap.
        while (end < total) {
            if (isChange(end))
                lastChange = end;
            else if (end - lastChange > 2 * context)
                break;
            ++end;
        }
        end = std::min(total, lastChange + 1 + context);

        std::int64_t oldStart = 0, oldCount = 0, newStart = 0, newCount = 0;
        std::string body;
        for (std::int64_t q = start; q < end; ++q) {
            const Line& line = m_lines[static_cast<std::size_t>(q)];
            if (line.kind != Kind::Added) {
                // The first line present on a side sets that side's start number; later ones only
                // raise the count.
                if (oldCount++ == 0)
                    oldStart = line.oldNumber;
            }
            if (line.kind != Kind::Removed) {
                if (newCount++ == 0)
                    newStart = line.newNumber;
            }
            body += line.kind == Kind::Same ? ' ' : line.kind == Kind::Removed ? '-' : '+';
            body.append(line.text);
            body += '\n';
            if (!line.endsWithNewline)
                body += "\\ No newline at end of file\n";
        }
        // range() subtracts one for an empty side, so one is added here; an empty old text comes
        // out as "0,0".
        if (oldCount == 0)
            oldStart = lineNumberBefore(start, true) + 1;
        if (newCount == 0)
            newStart = lineNumberBefore(start, false) + 1;
        out += "@@ -" + range(oldStart, oldCount) + " +" + range(newStart, newCount) + " @@\n" + body;
        p = end;
    }
    return out;
}

} // namespace keyloom::base
