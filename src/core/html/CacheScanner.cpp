/*
 * Moves the cache's cursor over tags, comments and whole elements, and views or copies the bytes
 * between them. The cursor, the scan limit and the page live in the shared DocumentCache, so a
 * move made here decides where the caller reads next. A caller reads the tag name at the cursor
 * and passes it back while the cursor still stands on that "<", because the name's length tells
 * where the attributes begin. Searches for closing tags and comment ends go through memos tied to
 * the current page and limit; the quote-aware search for a tag's end keeps none.
 */
#include "html/CacheScanner.h"

#include "base/ByteText.h"

#include <algorithm>
#include <cstring>

namespace keyloom::html {

namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";

// Answers a forward search from `from` out of what an earlier search from no
// later position found, or runs `search` and remembers its answer. Within one
// pass the cursor only moves forward, so every byte is searched at most once
// per searched text.
template <typename Memo, typename Search> std::int64_t recall(Memo& memo, std::int64_t from, Search search)
{
    // A remembered miss answers any later start, a remembered hit only the starts up to it. After
    // a search from 10 that found 50, a call from 30 gets 50 at once, while a call from 60
    // searches again.
    if (memo.known && memo.searchedFrom <= from && (memo.found < 0 || memo.found >= from))
        return memo.found;
    const std::int64_t found = search(from);
    memo.known = true;
    memo.searchedFrom = from;
    memo.found = found;
    return found;
}

} // namespace

CacheScanner::CacheScanner(DocumentCache& cache) : m_cache(cache) {}

void CacheScanner::resetSearchMemos() { forgetSearches(); }

unsigned char CacheScanner::byteAt(std::int64_t p) const
{
    // Reading 0 outside the held bytes lets closingTagAt compare on without a bounds check of its
    // own, even when the page length exceeds those bytes.
    if (p < 0 || p >= static_cast<std::int64_t>(m_cache.bytes().size()))
        return 0;
    return m_cache.byteAt(p);
}

std::int64_t CacheScanner::pageLength() const { return std::max<std::int64_t>(m_cache.length(), 0); }

// For an empty page this is at most -1, which leaves the forward loops nothing to visit.
std::int64_t CacheScanner::scanLimit() const { return std::min(m_cache.scanLimit, pageLength() - 1); }

std::string_view CacheScanner::tagNameAtCursor() const
{
    const std::int64_t start = std::max<std::int64_t>(m_cache.cursor, 0);
    const std::int64_t n = std::min(pageLength(), static_cast<std::int64_t>(m_cache.bytes().size()));
    const char* bytes = m_cache.bytes().data();
    std::int64_t p = start;
    while (p < n) {
        const auto c = static_cast<unsigned char>(bytes[p]);
        if (isWhiteSpace(c) || c == kGreaterThan)
            break;
        ++p;
    }
    return p > start ? std::string_view(bytes + start, static_cast<std::size_t>(p - start)) : std::string_view();
}

std::int64_t CacheScanner::findTagEnd(std::string_view bytes, std::int64_t from, std::int64_t last)
{
    last = std::min(last, static_cast<std::int64_t>(bytes.size()) - 1);
    // Assumes `from` lies outside quotes. In `<a t="x>y">` searched from 2, the ">" at 7 is passed
    // over and 10 is returned; a quote with no partner hides the rest of the range.
    bool inQuote = false;
    for (std::int64_t p = std::max<std::int64_t>(from, 0); p <= last; ++p) {
        const auto c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(p)]);
        if (c == kQuote)
            inQuote = !inQuote;
        else if (c == kGreaterThan && !inQuote)
            return p;
    }
    return -1;
}

void CacheScanner::skipTag(std::string_view tagName)
{
    const std::int64_t from = m_cache.cursor + static_cast<std::int64_t>(tagName.size());
    const std::int64_t limit = scanLimit();
    const std::int64_t end = findTagEnd(m_cache.bytes(), from, limit);
    if (end >= 0) {
        m_cache.cursor = end + 1;
        return;
    }
    // Not found: the cursor ends past the last byte a scan may read, never past N.
    m_cache.cursor = std::min(std::max(from, limit + 1), pageLength());
}

std::string CacheScanner::attributeText(std::string_view tagName) const
{
    const std::int64_t from = m_cache.cursor + static_cast<std::int64_t>(tagName.size());
    const std::int64_t limit = scanLimit();
    const std::int64_t end = findTagEnd(m_cache.bytes(), from, limit);
    // The ">" itself stays out. For "<br>" at 10, `from` and `end` are both 13, so the range 13 ..
    // 12 is empty and the result is "".
    return bytesBetween(from, end >= 0 ? end - 1 : limit);
}

// `closing` must already be lower-case, since only the page's bytes are folded here.
bool CacheScanner::closingTagAt(std::int64_t p, std::string_view closing) const
{
    const auto length = static_cast<std::int64_t>(closing.size());
    if (p + length >= pageLength() || byteAt(p + 1) != kSlash)
        return false;
    for (std::int64_t i = 0; i < length; ++i) {
        if (base::lowerAscii(static_cast<char>(byteAt(p + i))) != closing[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

std::int64_t CacheScanner::searchClosingTag(std::int64_t from, std::string_view closing) const
{
    // This bounds where the "<" may stand, not the whole match; closingTagAt checks the remainder
    // against the page length.
    const std::int64_t limit = std::min(scanLimit(), static_cast<std::int64_t>(m_cache.bytes().size()) - 1);
    const char* data = m_cache.bytes().data();
    for (std::int64_t p = std::max<std::int64_t>(from, 0); p <= limit; ++p) {
        const void* hit = std::memchr(data + p, kLessThan, static_cast<std::size_t>(limit - p + 1));
        if (hit == nullptr)
            return -1;
        p = static_cast<const char*>(hit) - data;
        if (closingTagAt(p, closing))
            return p;
    }
    return -1;
}

CacheScanner::SearchMemo& CacheScanner::closingTagMemo(const std::string& closing)
{
    for (auto& [text, memo] : m_closingTagMemos) {
        if (text == closing)
            return memo;
    }
    // The reference points into the vector, so it holds only until the next insertion or clear.
    return m_closingTagMemos.emplace_back(closing, SearchMemo{}).second;
}

std::int64_t CacheScanner::skipToClosingTag(std::string_view tagName)
{
    std::string& closing = m_closing;
    closing.assign("</");
    if (!tagName.empty())
        closing.append(tagName.substr(1));
    // "<title" has become "</title" and now gets its ">", so the whole "</title>" must match:
    // "</titles>" and "</title >" do not.
    if (closing.back() != static_cast<char>(kGreaterThan))
        closing += static_cast<char>(kGreaterThan);
    for (char& c : closing)
        c = base::lowerAscii(c);

    // Must come before the memo is fetched, because clearing the list afterwards would leave
    // `memo` dangling.
    forgetSearchesIfPageChanged();
    SearchMemo& memo = closingTagMemo(closing);
    const std::int64_t found =
        recall(memo, m_cache.cursor, [&](std::int64_t from) { return searchClosingTag(from, closing); });
    // "</title>" found at 40 puts the cursor on 48. The remembered hit then lies behind it, so the
    // next call from there searches anew.
    if (found >= 0)
        m_cache.cursor = found + static_cast<std::int64_t>(closing.size());
    return found;
}

std::string CacheScanner::bytesBetween(std::int64_t start, std::int64_t end) const
{
    start = std::max<std::int64_t>(start, 0);
    end = std::min({end, pageLength() - 1, static_cast<std::int64_t>(m_cache.bytes().size()) - 1});
    if (start > end)
        return {};
    return std::string(
        m_cache.bytes().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start + 1)));
}

void CacheScanner::resetSections()
{
    m_cache.htmlSection = Section{};
    m_cache.headSection = Section{};
    m_cache.bodySection = Section{};
    // Decoder::runPass sets the scan limit before calling this, so the emptied memos are tied to
    // the new pass's limit.
    forgetSearches();
}

std::int64_t CacheScanner::searchCommentEnd(std::int64_t from) const
{
    const std::int64_t limit = std::min(scanLimit(), static_cast<std::int64_t>(m_cache.bytes().size()) - 1);
    const auto length = static_cast<std::int64_t>(kCommentClose.size());
    // The whole "-->" must fit within the limit: with a limit of 20 the last usable start is 18.
    // This also keeps the length computed below from going negative and wrapping to a huge size.
    if (from < 0 || from + length - 1 > limit)
        return -1;
    const std::string_view rest(m_cache.bytes().data() + from, static_cast<std::size_t>(limit - from + 1));
    const std::size_t hit = rest.find(kCommentClose);
    return hit == std::string_view::npos ? -1 : from + static_cast<std::int64_t>(hit);
}

bool CacheScanner::skipComment()
{
    forgetSearchesIfPageChanged();
    // Starting behind the opening keeps its own dashes from counting: for "<!-->" at 0 the search
    // begins at 4 and ignores the "-->" at 2.
    const std::int64_t from = m_cache.cursor + static_cast<std::int64_t>(kCommentOpen.size());
    const std::int64_t found =
        recall(m_commentEndMemo, from, [&](std::int64_t start) { return searchCommentEnd(start); });
    if (found < 0)
        return false;
    m_cache.cursor = found + static_cast<std::int64_t>(kCommentClose.size());
    return true;
}

void CacheScanner::forgetSearches()
{
    m_closingTagMemos.clear();
    m_commentEndMemo = SearchMemo{};
    m_memoData = m_cache.bytes().data();
    m_memoLength = m_cache.length();
    m_memoLimit = m_cache.scanLimit;
}

void CacheScanner::forgetSearchesIfPageChanged()
{
    // The limit is compared too, because a remembered miss only covers the bytes up to the limit
    // it was made with.
    if (m_memoData != m_cache.bytes().data() || m_memoLength != m_cache.length() || m_memoLimit != m_cache.scanLimit)
        forgetSearches();
}

} // namespace keyloom::html
