#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::base {

// The lines that differ between two texts, found by the shortest edit script
// over whole lines ("\n" ends a line; a "\r" before it stays part of the line).
class LineDiff {
public:
    enum class Kind { Same, Removed, Added };

    struct Line {
        Kind kind;
        std::int64_t oldNumber; // from 1; 0 for an added line
        std::int64_t newNumber; // from 1; 0 for a removed line
        std::string_view text;  // without its "\n"
        bool endsWithNewline;
    };

    // Both texts must outlive the diff: its lines are views of them.
    LineDiff(std::string_view oldText, std::string_view newText);

    // Every line of both texts in order: kept, removed and added ones.
    const std::vector<Line>& lines() const { return m_lines; }
    bool hasChanges() const;

    // The removed and added lines only.
    std::vector<Line> changedLines() const;

    // The diff in unified form with `context` kept lines around each change,
    // headed by the two names; "" when nothing changed.
    std::string unified(std::string_view oldName, std::string_view newName, int context = 3) const;

private:
    std::vector<Line> m_lines;
};

} // namespace keyloom::base
