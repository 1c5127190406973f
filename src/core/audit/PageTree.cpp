#include "audit/PageTree.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <strings.h>
#include <vector>

namespace keyloom::audit {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isTagSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The prefix must already be lower case, as only the text is folded, and pos must not exceed
// text.size(), or the unsigned subtraction wraps.
bool startsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix)
{
    if (text.size() - pos < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[pos + i]) != prefix[i])
            return false;
    return true;
}

// Elements that never hold others, or whose open ones the parser closes by
// itself (an unclosed <p> or <li> does not nest the next one): they add no depth.
// Asked for every tag of the page: the names are sorted by length first.
bool addsNoDepth(std::string_view name)
{
    switch (name.size()) {
    case 1:
        return name == "p";
    case 2:
        return name == "br" || name == "hr" || name == "li" || name == "dt" || name == "dd" || name == "tr" ||
               name == "td" || name == "th" || name == "rb" || name == "rt" || name == "rp";
    case 3:
        return name == "col" || name == "img" || name == "wbr";
    case 4:
        return name == "area" || name == "base" || name == "link" || name == "meta" || name == "html" ||
               name == "head" || name == "body";
    case 5:
        return name == "embed" || name == "input" || name == "track" || name == "param" || name == "thead" ||
               name == "tbody" || name == "tfoot";
    case 6:
        return name == "source" || name == "keygen" || name == "option";
    case 8:
        return name == "optgroup" || name == "colgroup";
    default:
        return false;
    }
}

bool holdsRawText(std::string_view name)
{
    switch (name.size()) {
    case 3:
        return name == "xmp";
    case 5:
        return name == "style" || name == "title";
    case 6:
        return name == "script" || name == "iframe";
    case 7:
        return name == "noembed";
    case 8:
        return name == "textarea" || name == "noframes";
    default:
        return false;
    }
}

// Position just after the '>' that ends the tag starting at pos, honouring quoted attribute values.
std::size_t tagEnd(std::string_view page, std::size_t pos)
{
    // A quote opens a value only when nothing but white space stands between it and the '='. In
    // title="x>y" the '>' is therefore skipped, while the apostrophe in a bare it's is an ordinary
    // character.
    bool afterEquals = false;
    for (std::size_t i = pos; i < page.size(); ++i) {
        const char c = page[i];
        if (c == '>')
            return i + 1;
        if (afterEquals && (c == '"' || c == '\'')) {
            const std::size_t close = page.find(c, i + 1);
            if (close == std::string_view::npos)
                return page.size();
            i = close;
            afterEquals = false;
        } else if (c == '=') {
            afterEquals = true;
        } else if (!isTagSpace(c)) {
            afterEquals = false;
        }
    }
    return page.size();
}

// A tag's name in lower case, its first 16 characters at most: a name is read
// for every tag, so it is kept without an allocation.
class TagName {
public:
    TagName(std::string_view page, std::size_t pos)
    {
        while (pos < page.size() && !isTagSpace(page[pos]) && page[pos] != '/' && page[pos] != '>' &&
               m_size < m_chars.size())
            m_chars[m_size++] = lower(page[pos++]);
    }
    std::string_view view() const { return {m_chars.data(), m_size}; }
    std::size_t size() const { return m_size; }

private:
    std::array<char, 16> m_chars{};
    std::size_t m_size = 0;
};

struct Span {
    std::size_t begin;
    std::size_t end;
};

struct CappedSpans {
    std::vector<Span> overDeepStartTags;
    std::vector<Span> extraAttributes; // the attributes past the limit on one tag
    std::vector<Span> repeatedAttributes;
    std::vector<std::size_t> extraTags; // where each tag with extra attributes starts
};

// Where the attributes of a tag whose text ends just before end stop: before
// its '>' or "/>".
std::size_t attributesStop(std::string_view page, std::size_t pos, std::size_t end)
{
    std::size_t stop = end;
    if (stop > pos && page[stop - 1] == '>')
        --stop;
    if (stop > pos && page[stop - 1] == '/')
        --stop;
    return stop;
}

// Calls visit(nameBegin, nameEnd, attributeEnd) for each attribute of the tag
// whose name ends at pos, until visit returns false.
template <typename Visit> void forEachAttribute(std::string_view page, std::size_t pos, std::size_t stop, Visit&& visit)
{
    while (pos < stop) {
        while (pos < stop && (isTagSpace(page[pos]) || page[pos] == '/'))
            ++pos;
        if (pos >= stop)
            break;
        const std::size_t nameBegin = pos;
        while (pos < stop && !isTagSpace(page[pos]) && page[pos] != '/' && page[pos] != '=')
            ++pos;
        const std::size_t nameEnd = pos;
        std::size_t next = pos;
        while (next < stop && isTagSpace(page[next]))
            ++next;
        if (next < stop && page[next] == '=') {
            pos = next + 1;
            while (pos < stop && isTagSpace(page[pos]))
                ++pos;
            if (pos < stop && (page[pos] == '"' || page[pos] == '\'')) {
                const std::size_t close = page.find(page[pos], pos + 1);
                pos = close == std::string_view::npos || close >= stop ? stop : close + 1;
            } else {
                while (pos < stop && !isTagSpace(page[pos]))
                    ++pos;
            }
        }
        if (!visit(nameBegin, nameEnd, pos))
            return;
    }
}

// The attributes after the first maxAttributesPerTag of the tag whose name ends at
// pos and whose text ends just before end (the '>' or "/>" stays).
std::optional<Span> extraAttributes(std::string_view page, std::size_t pos, std::size_t end)
{
    const std::size_t stop = attributesStop(page, pos, end);
    std::optional<Span> extra;
    std::size_t count = 0;
    forEachAttribute(page, pos, stop, [&](std::size_t nameBegin, std::size_t, std::size_t) {
        if (++count <= maxAttributesPerTag)
            return true;
        extra = Span{nameBegin, stop};
        return false;
    });
    return extra;
}

bool sameNameNoCase(std::string_view page, const Span& a, const Span& b)
{
    return a.end - a.begin == b.end - b.begin &&
           strncasecmp(page.data() + a.begin, page.data() + b.begin, a.end - a.begin) == 0;
}

// Each attribute of a start tag that repeats an earlier one's name (the parser
// keeps the first), from its name to the end of its value. The parser drops a
// repeated attribute only while it records errors; with none recorded it joins
// the repeated name to the next attribute's, so `<a class=x class href=y>`
// would lose its href.
void addRepeatedAttributes(std::string_view page, std::size_t nameEnd, std::size_t end, std::vector<Span>& repeated)
{
    const std::size_t stop = attributesStop(page, nameEnd, end);
    thread_local std::vector<Span> names;
    names.clear();
    const auto seenBefore = [&](const Span& name) {
        return std::any_of(names.begin(), names.end(),
                           [&](const Span& earlier) { return sameNameNoCase(page, earlier, name); });
    };
    std::size_t count = 0;
    forEachAttribute(page, nameEnd, stop,
                     [&](std::size_t nameBegin, std::size_t attributeNameEnd, std::size_t attributeEnd) {
                         const Span name{nameBegin, attributeNameEnd};
                         if (name.end > name.begin && seenBefore(name))
                             repeated.push_back({nameBegin, attributeEnd});
                         else
                             names.push_back(name);
                         return ++count < maxAttributesPerTag; // the rest are blanked as extra attributes
                     });
}

// Where the name of the tag starting at pos ends.
std::size_t tagNameEnd(std::string_view page, std::size_t pos)
{
    while (pos < page.size() && !isTagSpace(page[pos]) && page[pos] != '/' && page[pos] != '>')
        ++pos;
    return pos;
}

// Start tags that would nest deeper than maxNestingDepth, and attributes past
// maxAttributesPerTag on one tag.
CappedSpans cappedSpans(std::string_view page)
{
    CappedSpans capped;
    std::vector<Span>& spans = capped.overDeepStartTags;
    const auto capAttributes = [&](std::size_t tagStart, std::size_t nameEnd, std::size_t end) {
        if (end - tagStart <= maxAttributesPerTag * 2)
            return; // too short to hold that many
        if (const std::optional<Span> extra = extraAttributes(page, nameEnd, end)) {
            capped.extraAttributes.push_back(*extra);
            capped.extraTags.push_back(tagStart);
        }
    };
    std::size_t depth = 0;
    std::size_t pos = page.find('<');
    while (pos != std::string_view::npos && pos + 1 < page.size()) {
        const char next = page[pos + 1];
        std::size_t end;
        if (page.compare(pos, 4, "<!--") == 0) {
            const std::size_t close = page.find("-->", pos + 4);
            end = close == std::string_view::npos ? page.size() : close + 3;
        } else if (next == '!' || next == '?') {
            end = tagEnd(page, pos);
        } else if (next == '/' && pos + 2 < page.size() && isAsciiLetter(page[pos + 2])) {
            const TagName name(page, pos + 2);
            if (depth > 0 && !addsNoDepth(name.view()))
                --depth;
            end = tagEnd(page, pos);
            capAttributes(pos, pos + 2 + name.size(), end);
        } else if (isAsciiLetter(next)) {
            const TagName name(page, pos + 1);
            end = tagEnd(page, pos);
            capAttributes(pos, pos + 1 + name.size(), end);
            addRepeatedAttributes(page, tagNameEnd(page, pos + 1), end, capped.repeatedAttributes);
            const bool selfClosing = end >= 2 && page[end - 2] == '/';
            if (holdsRawText(name.view())) {
                std::size_t close = end;
                while ((close = page.find("</", close)) != std::string_view::npos &&
                       !startsWithNoCase(page, close + 2, name.view()))
                    close += 2;
                end = close == std::string_view::npos ? page.size() : close;
            } else if (!addsNoDepth(name.view()) && !selfClosing && ++depth > maxNestingDepth) {
                spans.push_back({pos, end});
            }
        } else {
            end = pos + 1;
        }
        pos = end < page.size() ? page.find('<', end) : std::string_view::npos;
    }
    return capped;
}

void blank(std::string& page, const Span& span)
{
    std::fill(page.begin() + static_cast<std::ptrdiff_t>(span.begin),
              page.begin() + static_cast<std::ptrdiff_t>(span.end), ' ');
}

} // namespace

// The parser makes and frees many small blocks for every tag and text. They
// are cut from large chunks and a freed one is kept for the next of its size,
// so a parse costs few calls to the system's allocator and the whole tree is
// given back with the chunks, without walking it. A block too large for a
// chunk comes from the system's allocator and is kept in a list to free.
class PageTree::ParseMemory {
public:
    ParseMemory() = default;
    ParseMemory(const ParseMemory&) = delete;
    ParseMemory& operator=(const ParseMemory&) = delete;
    ~ParseMemory()
    {
        for (void* chunk : m_chunks)
            std::free(chunk);
        while (m_large) {
            Large* next = m_large->next;
            std::free(m_large);
            m_large = next;
        }
    }

    static void* allocate(void* memory, std::size_t size)
    {
        void* block = static_cast<ParseMemory*>(memory)->take(size);
        if (!block)
            throw std::bad_alloc(); // the parser cannot go on without it: the program stops
        return block;
    }
    static void deallocate(void* memory, void* block)
    {
        if (block)
            static_cast<ParseMemory*>(memory)->giveBack(block);
    }

private:
    static constexpr std::size_t kAlign = 16;
    static constexpr std::size_t kLargestSmall = 1024;
    static constexpr std::size_t kClasses = kLargestSmall / kAlign;
    static constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
    static constexpr std::size_t kLargeMark = ~std::size_t{0};

    // Before every block: its size class, or kLargeMark.
    struct alignas(kAlign) Header {
        std::size_t sizeClass;
    };
    struct alignas(kAlign) Large {
        Large* previous;
        Large* next;
        Header header;
    };
    struct FreeBlock {
        FreeBlock* next;
    };

    void* take(std::size_t size)
    {
        if (size > kLargestSmall)
            return takeLarge(size);
        const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / kAlign;
        if (FreeBlock* reused = m_free[sizeClass]) {
            m_free[sizeClass] = reused->next;
            return reused;
        }
        const std::size_t bytes = sizeof(Header) + (sizeClass + 1) * kAlign;
        if (m_left < bytes) {
            void* chunk = std::malloc(kChunkBytes);
            if (!chunk)
                return nullptr;
            m_chunks.push_back(chunk);
            m_next = static_cast<char*>(chunk);
            m_left = kChunkBytes;
        }
        auto* header = new (m_next) Header{sizeClass};
        m_next += bytes;
        m_left -= bytes;
        return header + 1;
    }

    void* takeLarge(std::size_t size)
    {
        void* raw = std::malloc(sizeof(Large) + size);
        if (!raw)
            return nullptr;
        auto* large = new (raw) Large{nullptr, m_large, Header{kLargeMark}};
        if (m_large)
            m_large->previous = large;
        m_large = large;
        return large + 1;
    }

    void giveBack(void* block)
    {
        Header* header = static_cast<Header*>(block) - 1;
        if (header->sizeClass != kLargeMark) {
            auto* freed = new (block) FreeBlock{m_free[header->sizeClass]};
            m_free[header->sizeClass] = freed;
            return;
        }
        Large* large = reinterpret_cast<Large*>(static_cast<char*>(block) - sizeof(Large));
        (large->previous ? large->previous->next : m_large) = large->next;
        if (large->next)
            large->next->previous = large->previous;
        std::free(large);
    }

    std::vector<void*> m_chunks;
    char* m_next = nullptr;
    std::size_t m_left = 0;
    std::array<FreeBlock*, kClasses> m_free{};
    Large* m_large = nullptr;
};

PageTree::PageTree(std::string_view utf8Page) : m_memory(std::make_unique<ParseMemory>())
{
    const CappedSpans capped = cappedSpans(utf8Page);
    const bool byteOrderMark = utf8Page.starts_with("\xEF\xBB\xBF");
    std::string_view parsed = utf8Page;
    if (byteOrderMark || !capped.overDeepStartTags.empty() || !capped.extraAttributes.empty() ||
        !capped.repeatedAttributes.empty()) {
        m_cappedCopy.assign(utf8Page);
        if (byteOrderMark) // white space before the first tag, which the parser skips
            blank(m_cappedCopy, {0, 3});
        for (const Span& span : capped.overDeepStartTags)
            blank(m_cappedCopy, span);
        for (const Span& span : capped.extraAttributes)
            blank(m_cappedCopy, span);
        for (const Span& span : capped.repeatedAttributes)
            blank(m_cappedCopy, span);
        if (!capped.overDeepStartTags.empty())
            m_firstCappedOffset = capped.overDeepStartTags.front().begin;
        if (!capped.extraTags.empty())
            m_firstAttributesCappedOffset = capped.extraTags.front();
        parsed = m_cappedCopy;
    }
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // the audit reads the tree, not the parse errors
    options.allocator = &ParseMemory::allocate;
    options.deallocator = &ParseMemory::deallocate;
    options.userdata = m_memory.get();
    m_output = gumbo_parse_with_options(&options, parsed.data(), parsed.size());
}

// The tree and everything the parse kept go with the parse's memory.
PageTree::~PageTree() = default;

const GumboAttribute* attributeNamed(const GumboNode* element, const char* name)
{
    if (element->type != GUMBO_NODE_ELEMENT && element->type != GUMBO_NODE_TEMPLATE)
        return nullptr;
    // The parser's own look-up compares every name in full, ignoring case; most
    // differ in their first letter, which is compared first here.
    const char first = lower(name[0]);
    const GumboVector& attributes = element->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        if (lower(attribute->name[0]) == first && strcasecmp(attribute->name, name) == 0)
            return attribute;
    }
    return nullptr;
}

const char* attributeValue(const GumboNode* element, const char* name)
{
    const GumboAttribute* attribute = attributeNamed(element, name);
    return attribute ? attribute->value : nullptr;
}

std::string elementText(const GumboNode* element)
{
    std::string text;
    // The flag outlives each text node, so white space ending one node and starting the next gives
    // a single space. It is set only once text has begun and written only before a further
    // character, which trims both ends: " a " followed by " b " gives "a b". Nodes with no white
    // space between them join directly.
    bool pendingSpace = false;
    forEachNode(element, [&](const GumboNode* node) {
        if (node->type != GUMBO_NODE_TEXT && node->type != GUMBO_NODE_WHITESPACE && node->type != GUMBO_NODE_CDATA)
            return;
        for (const char* c = node->v.text.text; *c; ++c) {
            if (isTagSpace(*c)) {
                pendingSpace = !text.empty();
                continue;
            }
            if (pendingSpace)
                text += ' ';
            pendingSpace = false;
            text += *c;
        }
    });
    return text;
}

} // namespace keyloom::audit
