/*
 * Finds the candidate that takes the fewest single-character edits to reach from a word, and can
 * wrap it as a hint. The edit distance is a table filled row by row, of which one row is kept.
 */
#include "NearestName.h"

#include <algorithm>
#include <cctype>

namespace keyloom::cli {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The next column needs this cell's old value as its diagonal, so it is saved before
            // being overwritten.
            const std::size_t above = row[j];
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string nearestName(std::string_view word, const std::vector<std::string>& candidates)
{
    // Five letters allow 2 edits, twelve allow 4. Starting at allowed + 1 with a strict comparison
    // rejects anything farther, and the earlier of two equal candidates wins.
    const std::size_t allowed = std::max<std::size_t>(2, word.size() / 3);
    std::string best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = editDistance(word, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

std::string suggestion(std::string_view word, const std::vector<std::string>& candidates)
{
    const std::string nearest = nearestName(word, candidates);
    return nearest.empty() ? "" : " (did you mean " + nearest + "?)";
}

} // namespace keyloom::cli
