/*
 * Walks the opening tags of a page up to its body and records those that hold a head field, with
 * their byte spans and decoded values. The collector sorts tags by name, matches link and meta
 * tags to a field through the field table, and appends each find, so page order is kept within a
 * field. The spans are offsets into the very bytes that were scanned and no longer fit once the
 * page changes.
 */
#include "headtags/HeadTagReader.h"

#include "base/ByteText.h"
#include "html/TagLexer.h"
#include "text/CharacterReferences.h"
#include "text/CharsetDeclaration.h"
#include "text/Conversion.h"
#include "text/Detection.h"

namespace keyloom::headtags {

using html::forEachOpeningTag;
using html::OpeningTag;
using html::TagAttribute;

namespace {

std::string lowerTrimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n\f");
    return base::toLowerAscii(text.substr(first, last - first + 1));
}

// Compares whole tokens, since rel is a list: "alternate canonical" holds canonical, while
// "canonical-old" does not.
bool hasToken(std::string_view list, std::string_view lowerToken)
{
    const std::string lower = base::toLowerAscii(list);
    std::size_t at = 0;
    while (at < lower.size()) {
        const std::size_t start = lower.find_first_not_of(" \t\r\n\f", at);
        if (start == std::string::npos)
            break;
        std::size_t end = lower.find_first_of(" \t\r\n\f", start);
        if (end == std::string::npos)
            end = lower.size();
        if (std::string_view(lower).substr(start, end - start) == lowerToken)
            return true;
        at = end;
    }
    return false;
}

FoundHeadTag foundWithValue(const OpeningTag& tag, const TagAttribute* value, const text::Encoding& encoding)
{
    FoundHeadTag found;
    found.tagBegin = tag.begin;
    found.tagEnd = tag.end;
    found.insertPoint = tag.attributeInsertPoint();
    // Without the attribute the tag is still recorded, with hasValue false and its insert point
    // set, so that the writer can add the attribute to it.
    if (value != nullptr) {
        found.hasValue = true;
        found.valueBegin = value->valueBegin;
        found.valueEnd = value->valueEnd;
        found.valueHasEquals = value->hasValue;
        found.attributeBegin = value->nameBegin;
        // The bytes become UTF-8 before references are decoded, because the decoded characters may
        // not exist in the page's encoding.
        found.value = text::decodeCharacterReferences(text::toUtf8(value->rawValue, encoding));
    }
    return found;
}

// A Content-Type declaration's charset: the span of its name inside the content value.
bool addContentTypeCharset(const OpeningTag& tag, FoundHeadTag& found, const text::Encoding& encoding)
{
    const TagAttribute* equiv = tag.attribute("http-equiv");
    const TagAttribute* content = tag.attribute("content");
    if (equiv == nullptr || content == nullptr || !text::isContentTypeEquiv(equiv->rawValue))
        return false;
    const std::optional<text::CharsetSpan> span = text::charsetInContentType(content->rawValue);
    if (!span)
        return false;
    const std::size_t begin = span->begin;
    const std::size_t end = span->end;
    // The value's span counts the quotes and rawValue does not, so a difference of 2 means quoted.
    // In content="text/html; charset=utf-8" the name is at 19 to 24 of the raw value, hence at 20
    // to 25 from valueBegin; unquoted, nothing is added.
    const bool quoted = content->valueEnd - content->valueBegin == content->rawValue.size() + 2;
    const std::size_t rawStart = quoted ? 1 : 0;
    found = foundWithValue(tag, content, encoding);
    found.valueInsideContent = true;
    found.valueBegin = content->valueBegin + rawStart + begin;
    found.valueEnd = content->valueBegin + rawStart + end;
    // Replaces the whole content text set by foundWithValue, so the field shows just the charset's
    // name.
    found.value = std::string(content->rawValue.substr(begin, end - begin));
    return true;
}

class HeadTagCollector {
public:
    explicit HeadTagCollector(text::Encoding encoding) : m_encoding(std::move(encoding)) {}

    void visit(const OpeningTag& tag)
    {
        // An html tag without lang is added too: this is how noteFor tells a page with no html tag
        // from one with no language.
        if (tag.name == "html")
            add(fieldOf("lang"), foundWithValue(tag, tag.attribute("lang"), m_encoding));
        else if (tag.name == "link")
            visitLink(tag);
        else if (tag.name == "meta")
            visitMeta(tag);
    }

    HeadTagScan take() { return std::move(m_scan); }

private:
    // For names known to be in the field table only: the -1 of an unknown name would become a huge
    // index, and add does not check it.
    static std::size_t fieldOf(std::string_view name) { return static_cast<std::size_t>(headFieldIndex(name)); }

    void add(std::size_t field, FoundHeadTag found) { m_scan.found[field].push_back(std::move(found)); }

    void visitLink(const OpeningTag& tag)
    {
        const TagAttribute* rel = tag.attribute("rel");
        if (rel != nullptr && hasToken(rel->rawValue, "canonical"))
            add(fieldOf("canonical"), foundWithValue(tag, tag.attribute("href"), m_encoding));
    }

    void visitMeta(const OpeningTag& tag)
    {
        // A charset declaration is settled first and returns, so one meta tag is never recorded
        // under two fields.
        if (const TagAttribute* charset = tag.attribute("charset")) {
            add(fieldOf("charset"), foundWithValue(tag, charset, m_encoding));
            return;
        }
        FoundHeadTag contentType;
        if (addContentTypeCharset(tag, contentType, m_encoding)) {
            add(fieldOf("charset"), std::move(contentType));
            return;
        }
        // An unknown property does not end the search: the tag's name attribute is still tried.
        for (const char* key : {"property", "name"}) {
            const TagAttribute* named = tag.attribute(key);
            if (named == nullptr)
                continue;
            const int field = headFieldIndex(lowerTrimmed(named->rawValue));
            if (field < 0)
                continue;
            const TagKind kind = headFieldInfo()[static_cast<std::size_t>(field)].kind;
            // The lookup also knows canonical, lang and charset, which are not held by a named
            // meta tag; without this test a meta tag named "canonical" would be taken for the
            // canonical link.
            if (kind == TagKind::MetaName || kind == TagKind::MetaProperty) {
                add(static_cast<std::size_t>(field), foundWithValue(tag, tag.attribute("content"), m_encoding));
                return;
            }
        }
    }

    text::Encoding m_encoding;
    HeadTagScan m_scan;
};

} // namespace

std::array<std::string, kHeadFieldCount> HeadTagScan::values() const
{
    std::array<std::string, kHeadFieldCount> out;
    for (std::size_t i = 0; i < kHeadFieldCount; ++i)
        if (const FoundHeadTag* tag = first(i))
            out[i] = tag->value;
    return out;
}

std::string HeadTagScan::duplicateNote(std::size_t field) const
{
    const std::size_t count = found[field].size();
    if (count < 2)
        return {};
    return "The page has " + std::to_string(count) + " " + std::string(headFieldInfo()[field].name) +
           " tags; this field edits the first.";
}

HeadTagScan readHeadTags(std::string_view page) { return readHeadTags(page, text::detectEncoding(page).encoding); }

HeadTagScan readHeadTags(std::string_view page, const text::Encoding& encoding)
{
    HeadTagScan none;
    // Tags are read as ASCII bytes, which two-byte pages do not have.
    if (encoding.isUtf16())
        return none;
    HeadTagCollector collector(encoding);
    // The head ends where the body begins: tags after it are the body's.
    forEachOpeningTag(page, [&](const OpeningTag& tag) {
        if (tag.name == "body")
            return false;
        collector.visit(tag);
        return true;
    });
    return collector.take();
}

} // namespace keyloom::headtags
