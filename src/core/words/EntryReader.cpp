/*
 * Walks the text once, handing each entry to a callback as a view; the list version merely copies
 * those views into strings.
 */
#include "words/EntryReader.h"

namespace keyloom::words {

namespace {

bool isSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Moves past the separator at `p` (CR LF counts as one).
std::size_t skipSeparator(std::string_view text, std::size_t p)
{
    if (p >= text.size())
        return p;
    if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n')
        return p + 2;
    return p + 1;
}

} // namespace

void forEachEntry(std::string_view text, const std::function<void(std::string_view)>& take)
{
    std::size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        std::string_view entry;
        if (p < text.size() && text[p] == '"') {
            const std::size_t close = text.find('"', p + 1);
            // A quote that is never closed takes the rest of the text, separators included.
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            entry = text.substr(p + 1, end - p - 1);
            p = end == text.size() ? end : end + 1;
            // In "\"x,y\" z,w" this drops " z", so the entries are "x,y" and "w".
            while (p < text.size() && !isSeparator(text[p]))
                ++p;
        } else {
            const std::size_t start = p;
            while (p < text.size() && !isSeparator(text[p]))
                ++p;
            entry = text.substr(start, p - start);
        }
        // Empty entries are passed on too: "a,,b" gives "a", "" and "b".
        take(entry);
        p = skipSeparator(text, p);
    }
}

std::vector<std::string> readEntries(std::string_view text)
{
    std::vector<std::string> entries;
    forEachEntry(text, [&entries](std::string_view entry) { entries.emplace_back(entry); });
    return entries;
}

} // namespace keyloom::words
