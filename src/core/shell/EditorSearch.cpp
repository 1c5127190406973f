#include "shell/EditorSearch.h"

#include "base/ByteText.h"

#include <algorithm>
#include <functional>

namespace keyloom::shell {

namespace {

// 1-based position of the first occurrence at or after `from`, or 0. Without
// "Match Case" both sides compare in lower case; the page is never copied.
std::int64_t findFrom(const std::string& page, const std::string& needle, std::int64_t from, bool matchCase)
{
    const auto first = page.begin() + (from - 1);
    auto hit = page.end();
    if (matchCase) {
        hit = std::search(first, page.end(), std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    } else {
        const auto lower = [](char c) {
            return static_cast<std::size_t>(static_cast<unsigned char>(base::lowerAscii(c)));
        };
        const auto same = [](char a, char b) { return base::lowerAscii(a) == base::lowerAscii(b); };
        hit = std::search(first, page.end(),
                          std::boyer_moore_horspool_searcher(needle.begin(), needle.end(), lower, same));
    }
    return hit == page.end() ? 0 : (hit - page.begin()) + 1;
}

} // namespace

void EditorSearch::reset()
{
    Html_Search_Text.clear();
    Html_Last_Search_Text.clear();
    Html_Search_Next_Position = 1;
}

std::int64_t EditorSearch::HtmlEdit_Search_For_String(std::int64_t start, const std::string& searchBoxText,
                                                      bool matchCase, const std::string& page, PageEditor& editor)
{
    if (matchCase) {
        Html_Last_Search_Text = Html_Search_Text;
        Html_Search_Text = searchBoxText;
    } else {
        Html_Last_Search_Text = base::toLowerAscii(Html_Search_Text);
        Html_Search_Text = base::toLowerAscii(searchBoxText);
    }
    if (Html_Search_Text.empty())
        return 0;

    const auto length = static_cast<std::int64_t>(page.size());
    if (Html_Last_Search_Text != Html_Search_Text)
        start = 1;
    if (start < 1 || start > length)
        start = 1;

    std::int64_t found = findFrom(page, Html_Search_Text, start, matchCase);
    if (found == 0 && start > 1)
        found = findFrom(page, Html_Search_Text, 1, matchCase); // wrap around
    if (found == 0) {
        editor.select(0, 0);
        return 1;
    }
    editor.select(found - 1, static_cast<std::int64_t>(Html_Search_Text.size()));
    return found + 1;
}

} // namespace keyloom::shell
