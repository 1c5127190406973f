/*
 * Finds a text in the page, selects the match in the editor and returns where the next search
 * should begin. findAndSelect keeps the previous search text beside the new one: the same text
 * continues from the given start, a different one begins at the top. The position travels through
 * the argument and the return value; nextPosition is changed here only by reset.
 */
#include "shell/EditorSearch.h"

#include "base/ByteText.h"

#include <algorithm>
#include <functional>

namespace keyloom::shell {

namespace {

// Position of the first occurrence at or after `from`, or -1. Without
// "Match Case" both sides compare in lower case; the page is never copied.
std::int64_t findFrom(std::string_view page, const std::string& needle, std::int64_t from, bool matchCase)
{
    // `from` must lie between 0 and the page's length, which findAndSelect ensures before calling.
    const auto first = page.begin() + from;
    auto hit = page.end();
    if (matchCase) {
        hit = std::search(first, page.end(), std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    } else {
        // The searcher needs characters that compare equal to hash alike, so the hash lowers its
        // character just as `same` does: 'A' and 'a' both hash as 97.
        const auto lower = [](char c) {
            return static_cast<std::size_t>(static_cast<unsigned char>(base::lowerAscii(c)));
        };
        const auto same = [](char a, char b) { return base::lowerAscii(a) == base::lowerAscii(b); };
        hit = std::search(first, page.end(),
                          std::boyer_moore_horspool_searcher(needle.begin(), needle.end(), lower, same));
    }
    return hit == page.end() ? -1 : hit - page.begin();
}

} // namespace

void EditorSearch::reset()
{
    // With both texts empty, the next non-empty search counts as a new one and starts at 0,
    // whatever start it is given.
    searchText.clear();
    lastSearchText.clear();
    nextPosition = 0;
}

std::int64_t EditorSearch::findAndSelect(std::int64_t start, const std::string& searchBoxText, bool matchCase,
                                         std::string_view page, PageEditor& editor)
{
    if (matchCase) {
        lastSearchText = searchText;
        searchText = searchBoxText;
    } else {
        // The old text is lowered too, so going from "Word" with Match Case to "word" without it
        // still counts as the same search and keeps its place.
        lastSearchText = base::toLowerAscii(searchText);
        searchText = base::toLowerAscii(searchBoxText);
    }
    if (searchText.empty())
        return 0;

    const auto length = static_cast<std::int64_t>(page.size());
    if (lastSearchText != searchText)
        start = 0;
    // A match on the last character of a 5-byte page returns 5, which is past the end, so the next
    // search starts over at 0.
    if (start < 0 || start >= length)
        start = 0;

    std::int64_t found = findFrom(page, searchText, start, matchCase);
    if (found < 0 && start > 0)
        found = findFrom(page, searchText, 0, matchCase); // wrap around
    if (found < 0) {
        editor.select(0, 0);
        return 0;
    }
    editor.select(found, static_cast<std::int64_t>(searchText.size()));
    // One past the start of the match, not past its end, so overlapping matches are found: "aa" in
    // "aaa" is selected at 0, then at 1, and then wraps back to 0.
    return found + 1;
}

} // namespace keyloom::shell
