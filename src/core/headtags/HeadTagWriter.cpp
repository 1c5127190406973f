/*
 * Applies field edits to a page as byte replacements and, when the declared charset changes the
 * meaning of its bytes, carries the whole page into the new encoding. Each edit becomes a change
 * of the field's first tag, a removal, or a new tag. The page is scanned afresh, all replacements
 * are collected against the unchanged page, and they are then made from the end backwards.
 * Conversion comes last, after a trial has shown that it can succeed; otherwise the charset edit
 * alone is dropped.
 */
#include "headtags/HeadTagWriter.h"

#include "base/ByteText.h"
#include "headtags/HeadTagReader.h"
#include "headtags/PageRecoding.h"
#include "html/TagLexer.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/TypedText.h"

#include <algorithm>
#include <vector>

namespace keyloom::headtags {

namespace {

// Offsets count in the page before any change; equal begin and end make a plain insertion.
struct Replacement {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

// A UTF-8 value escaped, in the page's encoding by the writer of typed text:
// a character the encoding cannot hold becomes a numeric character reference.
class ValueWriter {
public:
    explicit ValueWriter(text::Encoding encoding) : m_encoding(std::move(encoding)) {}

    std::string escaped(std::string_view value) const
    {
        // Escaping comes before encoding: the other way round, the "&" of a numeric reference made
        // for a character the encoding lacks would itself be escaped.
        return text::TypedTextWriter(m_encoding).fromUtf8(html::escapeAttributeValue(value));
    }
    std::string quoted(std::string_view value) const { return "\"" + escaped(value) + "\""; }

private:
    text::Encoding m_encoding;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The tag's span, widened to its whole line when nothing else stands on it.
Replacement removalOf(std::string_view page, const FoundHeadTag& tag)
{
    std::size_t lineBegin = tag.tagBegin;
    while (lineBegin > 0 && isBlank(page[lineBegin - 1]))
        --lineBegin;
    std::size_t lineEnd = tag.tagEnd;
    while (lineEnd < page.size() && isBlank(page[lineEnd]))
        ++lineEnd;
    const bool startsLine = lineBegin == 0 || page[lineBegin - 1] == '\n' || page[lineBegin - 1] == '\r';
    const bool endsLine = lineEnd == page.size() || page[lineEnd] == '\n' || page[lineEnd] == '\r';
    // With other text on the line only the tag's own bytes go, so neighbours keep their spacing
    // and line break.
    if (!startsLine || !endsLine)
        return {tag.tagBegin, tag.tagEnd, ""};
    // Takes one line break at most, be it CR LF, CR or LF, so a blank line after the tag stays.
    const bool crFirst = lineEnd < page.size() && page[lineEnd] == '\r';
    if (crFirst)
        ++lineEnd;
    if (lineEnd < page.size() && page[lineEnd] == '\n')
        ++lineEnd;
    return {lineBegin, lineEnd, ""};
}

std::string_view valueAttributeName(TagKind kind)
{
    switch (kind) {
    case TagKind::Link:
        return "href";
    case TagKind::HtmlLang:
        return "lang";
    case TagKind::Charset:
        return "charset";
    case TagKind::MetaName:
    case TagKind::MetaProperty:
        return "content";
    }
    return "content";
}

std::optional<Replacement> changeOf(std::string_view page, std::size_t field, const FoundHeadTag& tag,
                                    const std::string& value, const ValueWriter& writer)
{
    const TagKind kind = headFieldInfo()[field].kind;
    if (value.empty()) {
        // Clearing the language removes just the attribute, as the html tag must stay; for other
        // fields the whole tag goes.
        if (kind != TagKind::HtmlLang)
            return removalOf(page, tag);
        if (!tag.hasValue)
            return std::nullopt;
        // Takes the white space before the attribute along, so html class="a" lang="en" becomes
        // html class="a" with no gap left.
        std::size_t begin = tag.attributeBegin;
        while (begin > 0 && (isBlank(page[begin - 1]) || page[begin - 1] == '\n' || page[begin - 1] == '\r'))
            --begin;
        return Replacement{begin, tag.valueEnd, ""};
    }
    if (!tag.hasValue)
        return Replacement{tag.insertPoint, tag.insertPoint,
                           " " + std::string(valueAttributeName(kind)) + "=" + writer.quoted(value)};
    // Only the charset's name is replaced, without quotes, because it stands inside a content
    // value whose own quotes and media type stay.
    if (tag.valueInsideContent)
        return Replacement{tag.valueBegin, tag.valueEnd, writer.escaped(value)};
    // For a bare attribute name, valueEnd is where the "=" and the value go: html lang with the
    // value en becomes html lang="en".
    if (!tag.valueHasEquals)
        return Replacement{tag.valueEnd, tag.valueEnd, "=" + writer.quoted(value)};
    return Replacement{tag.valueBegin, tag.valueEnd, writer.quoted(value)};
}

} // namespace

namespace {

std::string newTagText(std::size_t field, std::string_view value, const ValueWriter& writer)
{
    const HeadFieldInfo& info = headFieldInfo()[field];
    std::string tag;
    switch (info.kind) {
    case TagKind::Link:
        tag = "<link rel=\"canonical\" href=" + writer.quoted(value) + ">";
        break;
    case TagKind::MetaProperty:
        tag = "<meta property=\"" + std::string(info.name) + "\" content=" + writer.quoted(value) + ">";
        break;
    case TagKind::MetaName:
        tag = "<meta name=\"" + std::string(info.name) + "\" content=" + writer.quoted(value) + ">";
        break;
    case TagKind::Charset:
        tag = "<meta charset=" + writer.quoted(value) + ">";
        break;
    case TagKind::HtmlLang:
        // The empty text adds nothing to the page, so a language typed for a page without an html
        // tag is not written.
        return {};
    }
    return tag.append(base::kCrLf);
}

} // namespace

std::string newHeadTagText(std::size_t field, std::string_view value)
{
    return newTagText(field, value, ValueWriter(text::Encoding::utf8()));
}

namespace {

std::size_t charsetField()
{
    for (std::size_t field = 0; field < kHeadFieldCount; ++field)
        if (headFieldInfo()[field].kind == TagKind::Charset)
            return field;
    return kHeadFieldCount;
}

// The encoding the edits declare when it is another than the page's own and
// the page holds characters that would read differently in it.
std::optional<text::Encoding> changedEncoding(std::string_view page, const text::Encoding& own, const HeadEdits& edits)
{
    const std::size_t field = charsetField();
    // A page all in ASCII is not converted; an edit of its charset changes the declaration only.
    // The index is tested first because charsetField returns kHeadFieldCount when it finds none.
    if (field == kHeadFieldCount || !edits[field] || !text::hasNonAscii(page))
        return std::nullopt;
    std::optional<text::Encoding> declared = text::Encoding::byName(base::trimSpaces(*edits[field]));
    // A name that gives no encoding, or the page's own under another spelling, asks for no
    // conversion, and the edit is written like that of other fields.
    if (!declared || *declared == own)
        return std::nullopt;
    return declared;
}

std::string applyInOwnEncoding(std::string_view page, std::size_t insertAt, const HeadEdits& edits,
                               const text::Encoding& encoding);

} // namespace

std::string headEditsProblem(std::string_view page, const text::Encoding& encoding, const HeadEdits& edits)
{
    const std::optional<text::Encoding> target = changedEncoding(page, encoding, edits);
    if (!target)
        return {};
    if (encoding.kind() == text::Encoding::Kind::Utf8 && !text::isValidUtf8(page))
        return "the page is not valid " + encoding.name() + ", so it cannot be rewritten in " + target->name();
    // A full trial conversion of the page before its edits; its bytes are dropped and just the
    // problem is kept. Applying the edits therefore converts such a page twice.
    const std::string problem = recodePage(page, encoding, *target).problem;
    return problem.empty() ? problem : "the page cannot be written in " + target->name() + ": " + problem;
}

std::string headEditsProblem(std::string_view page, const HeadEdits& edits)
{
    return headEditsProblem(page, text::detectEncoding(page).encoding, edits);
}

std::string applyHeadEdits(std::string_view page, std::size_t insertAt, const HeadEdits& edits)
{
    return applyHeadEdits(page, text::detectEncoding(page).encoding, insertAt, edits);
}

std::string applyHeadEdits(std::string_view page, const text::Encoding& encoding, std::size_t insertAt,
                           const HeadEdits& edits)
{
    if (encoding.isUtf16())
        return std::string(page);
    const std::optional<text::Encoding> target = changedEncoding(page, encoding, edits);
    if (!target)
        return applyInOwnEncoding(page, insertAt, edits, encoding);
    if (!headEditsProblem(page, encoding, edits).empty()) {
        HeadEdits kept = edits; // the declaration stays true to the bytes
        // The index is valid here: changedEncoding gives a target only when there is a charset
        // field with an edit.
        kept[charsetField()].reset();
        return applyInOwnEncoding(page, insertAt, kept, encoding);
    }
    // Edits go in first because their spans count in the unconverted bytes. A character the old
    // encoding lacks is already a numeric reference by then and stays one in the new encoding.
    return recodePage(applyInOwnEncoding(page, insertAt, edits, encoding), encoding, *target).bytes;
}

namespace {

std::string applyInOwnEncoding(std::string_view page, std::size_t insertAt, const HeadEdits& edits,
                               const text::Encoding& encoding)
{
    const ValueWriter writer(encoding);
    const HeadTagScan scan = readHeadTags(page, encoding);
    std::vector<Replacement> replacements;
    std::string added;
    for (std::size_t field = 0; field < kHeadFieldCount; ++field) {
        if (!edits[field])
            continue;
        // A text of spaces alone becomes empty here, and so removes the tag.
        const std::string value = base::trimSpaces(*edits[field]);
        if (const FoundHeadTag* tag = scan.first(field)) {
            if (std::optional<Replacement> change = changeOf(page, field, *tag, value, writer))
                replacements.push_back(std::move(*change));
        } else if (!value.empty()) {
            // New tags are gathered into one insertion, which keeps them in field order; separate
            // insertions at one position would compare equal, and std::sort promises no order for
            // those.
            added += newTagText(field, value, writer);
        }
    }
    insertAt = std::min(insertAt, page.size());
    if (!added.empty())
        replacements.push_back({insertAt, insertAt, std::move(added)});
    // From the end backwards so every earlier span keeps its place; at one
    // position a removal goes before an insertion.
    std::sort(replacements.begin(), replacements.end(), [](const Replacement& a, const Replacement& b) {
        // With a removal of 40 to 60 and an insertion at 40, the larger end puts the removal
        // first; the other way round it would delete 20 bytes of the new text.
        return a.begin != b.begin ? a.begin > b.begin : a.end > b.end;
    });
    std::string out(page);
    for (const Replacement& change : replacements)
        out.replace(change.begin, change.end - change.begin, change.text);
    return out;
}

} // namespace

} // namespace keyloom::headtags
