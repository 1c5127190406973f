#pragma once

#include "html/DocumentCache.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keyloom::html {

// The scanning primitives over a DocumentCache: read a tag name at the cursor,
// skip a tag, find a closing tag, read a tag's attribute text, copy bytes out.
// No primitive reads outside positions 0 .. N (N = the page length); bytes
// beyond the end of the cache's bytes count as zero.
class CacheScanner {
public:
    static constexpr unsigned char kLessThan = '<';
    static constexpr unsigned char kGreaterThan = '>';
    static constexpr unsigned char kSlash = '/';
    static constexpr unsigned char kSpace = ' ';
    static constexpr unsigned char kQuote = '"';

    explicit CacheScanner(DocumentCache& cache);

    // Starts a pass: the character constants are fixed, so what this resets is
    // the memory of closing-tag and comment-end searches of the previous pass.
    void resetSearchMemos();

    // "<" and the tag name at the cursor, up to the first white space or ">".
    // A view into the cache, valid until the page changes.
    std::string_view tagNameAtCursor() const;

    // Moves the cursor past the ">" that ends the tag (double quotes respected), or to N.
    void skipTag(std::string_view tagName);

    // The text between the tag name and the ">" that ends the tag.
    std::string attributeText(std::string_view tagName) const;

    // Position of the matching closing tag at or after the cursor, or -1; when
    // found the cursor moves just past it.
    std::int64_t skipToClosingTag(std::string_view tagName);

    // Bytes start .. end inclusive; "" when start > end.
    std::string bytesBetween(std::int64_t start, std::int64_t end) const;

    void resetSections();

    // With the cursor on "<!--": moves it past the next "-->" after the opening
    // and returns true; returns false (cursor unchanged) when there is none.
    bool skipComment();

    // Position of the ">" ending a tag whose attributes start at `from`, looking
    // no further than `last`; a ">" inside double quotes does not count. -1 when none.
    static std::int64_t findTagEnd(std::string_view bytes, std::int64_t from, std::int64_t last);

    static bool isWhiteSpace(unsigned char c) { return c <= kSpace; }

private:
    // What a forward search for one text found so far: from `searchedFrom` on,
    // the first match is at `found` (-1: none up to the end of the page). Lets
    // a page with many openings and no closing tag be scanned once, not once
    // per opening.
    struct SearchMemo {
        bool known = false;
        std::int64_t searchedFrom = 0;
        std::int64_t found = -1;
    };

    unsigned char byteAt(std::int64_t p) const;
    std::int64_t pageLength() const;
    std::int64_t scanLimit() const;
    bool closingTagAt(std::int64_t p, std::string_view closing) const;
    std::int64_t searchClosingTag(std::int64_t from, std::string_view closing) const;
    std::int64_t searchCommentEnd(std::int64_t from) const;
    void forgetSearches();
    void forgetSearchesIfPageChanged();

    SearchMemo& closingTagMemo(const std::string& closing);

    DocumentCache& m_cache;
    // One memo per closing tag searched for; only the few tags skipped up to
    // their closing tag are, so a short list searched in order is enough.
    std::vector<std::pair<std::string, SearchMemo>> m_closingTagMemos;
    std::string m_closing; // the closing tag being searched for, storage reused
    SearchMemo m_commentEndMemo;
    // The page the memos were made on; another one makes them worthless.
    const char* m_memoData = nullptr;
    std::int64_t m_memoLength = -1;
    std::int64_t m_memoLimit = -1;
};

} // namespace keyloom::html
