/*
 * Decides which encoding a page's bytes are read in. A byte-order mark comes first, then a charset
 * in a meta tag, then one in an XML declaration, then bytes that are valid UTF-8 beyond ASCII, and
 * last the default. A name the user chose overrides the outcome in pageEncoding if it is a known
 * one. The Detection passed along carries the encoding, where it came from, the length of the mark
 * and any warning. Meta tags and XML declarations are both read with readAttribute.
 */
#include "text/Detection.h"

#include "base/ByteText.h"
#include "text/CharsetDeclaration.h"
#include "text/Conversion.h"

#include <optional>
#include <utility>

namespace keyloom::text {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// `prefix` must be in lower case, since only the text is lowered, and `at` must not lie past the
// end.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    return base::toLowerAscii(text.substr(at, prefix.size())) == prefix;
}

struct Attribute {
    std::string name;
    std::string value;
};

// Reads one attribute of a tag from `at`, as a browser's charset prescan does;
// empty at the tag's end.
std::optional<Attribute> readAttribute(std::string_view text, std::size_t& at)
{
    while (at < text.size() && (isSpace(text[at]) || text[at] == '/'))
        ++at;
    if (at >= text.size() || text[at] == '>')
        return std::nullopt;
    Attribute attribute;
    // Each attribute returned has moved `at` by at least one character, even a bare "=" with an
    // empty name, so loops over the attributes come to an end.
    while (at < text.size() && text[at] != '=' && text[at] != '>' && text[at] != '/' && !isSpace(text[at]))
        attribute.name += base::lowerAscii(text[at++]);
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (at >= text.size() || text[at] != '=')
        return attribute;
    ++at;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const char quote = text[at++];
        const std::size_t end = text.find(quote, at);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        attribute.value = text.substr(at, stop - at);
        at = stop == text.size() ? stop : stop + 1;
        return attribute;
    }
    while (at < text.size() && !isSpace(text[at]) && text[at] != '>')
        attribute.value += text[at++];
    return attribute;
}

// The charset of one <meta> tag whose attributes start at `at`.
std::string charsetOfMeta(std::string_view text, std::size_t& at)
{
    std::string charset;
    std::string content;
    bool contentTypeEquiv = false;
    // The attributes are read to the tag's end before deciding, because http-equiv may follow
    // content. The first charset and content that are not empty count, but a later http-equiv
    // replaces an earlier one.
    while (auto attribute = readAttribute(text, at)) {
        if (attribute->name == "charset" && charset.empty())
            charset = charsetAttributeName(attribute->value);
        else if (attribute->name == "content" && content.empty())
            content = attribute->value;
        else if (attribute->name == "http-equiv")
            contentTypeEquiv = isContentTypeEquiv(attribute->value);
    }
    // A charset attribute wins over content, which counts only beside an http-equiv of
    // "Content-Type".
    if (!charset.empty())
        return charset;
    if (contentTypeEquiv)
        return charsetOfContentType(content);
    return {};
}

std::string metaCharset(std::string_view bytes)
{
    const std::string_view text = bytes.substr(0, kCharsetSearchLength);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, 4, "<!--") == 0) {
            // The search starts at the comment's own dashes, so "<!-->" is a whole comment. One
            // left open hides the rest, and no tag is found.
            const std::size_t end = text.find("-->", at + 2);
            if (end == std::string_view::npos)
                return {};
            at = end + 3;
            continue;
        }
        // The character after the name must end it, so "<metadata>" is no match.
        if (startsWithNoCase(text, at, "<meta") && at + 5 < text.size() &&
            (isSpace(text[at + 5]) || text[at + 5] == '/')) {
            at += 5;
            std::string charset = charsetOfMeta(text, at);
            if (!charset.empty())
                return charset;
            continue;
        }
        ++at;
    }
    return {};
}

std::string xmlDeclarationCharset(std::string_view bytes)
{
    // The declaration counts only at the very first byte; even white space before it rules it out.
    if (!bytes.starts_with("<?xml"))
        return {};
    const std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos || end > kCharsetSearchLength)
        return {};
    std::size_t at = 5;
    // Cut before "?>", so the attribute reader ends there; `at` starts after the five characters
    // of "<?xml".
    const std::string_view declaration = bytes.substr(0, end);
    while (auto attribute = readAttribute(declaration, at))
        if (attribute->name == "encoding")
            return base::trimSpaces(attribute->value);
    return {};
}

std::optional<Detection> byteOrderMark(std::string_view bytes)
{
    Detection detection;
    detection.source = EncodingSource::ByteOrderMark;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        detection.encoding = Encoding::utf8();
        detection.byteOrderMarkLength = 3;
    } else if (bytes.starts_with("\xFF\xFE")) {
        detection.encoding = Encoding::utf16Le();
        detection.byteOrderMarkLength = 2;
    } else if (bytes.starts_with("\xFE\xFF")) {
        detection.encoding = Encoding::utf16Be();
        detection.byteOrderMarkLength = 2;
    } else {
        return std::nullopt;
    }
    return detection;
}

// The declaration of a page in a byte-order-marked Unicode form, read in that form.
std::string declaredBehindMark(std::string_view bytes, const Detection& mark)
{
    if (!mark.encoding.isUtf16())
        return declaredCharset(bytes.substr(mark.byteOrderMarkLength));
    // ASCII characters take two bytes here, so twice the search length covers the same stretch of
    // markup, and the rest of the page is not converted.
    const std::string_view head = bytes.substr(mark.byteOrderMarkLength, 2 * kCharsetSearchLength);
    return declaredCharset(toUtf8(head, mark.encoding));
}

} // namespace

std::string declaredCharset(std::string_view bytes)
{
    std::string charset = metaCharset(bytes);
    if (charset.empty())
        charset = xmlDeclarationCharset(bytes);
    return charset;
}

Detection detectEncoding(std::string_view bytes)
{
    if (auto mark = byteOrderMark(bytes)) {
        const std::string declared = declaredBehindMark(bytes, *mark);
        const auto named = Encoding::byName(declared);
        // Under a UTF-16 mark, a declared UTF-16 of either byte order raises no warning, since the
        // mark settles the order; an unknown name does raise one.
        if (!declared.empty() &&
            !(named && (*named == mark->encoding || (mark->encoding.isUtf16() && named->isUtf16()))))
            mark->warning = "The page declares the character set \"" + declared + "\" but starts with a " +
                            mark->encoding.name() + " byte-order mark; it is read as " + mark->encoding.name() + ".";
        return *mark;
    }

    Detection detection;
    for (const auto& [charset, source] : {std::pair{metaCharset(bytes), EncodingSource::MetaCharset},
                                          std::pair{xmlDeclarationCharset(bytes), EncodingSource::XmlDeclaration}}) {
        // The first declaration present decides: an unknown meta charset is not made good by a
        // known XML one.
        if (charset.empty())
            continue;
        if (auto named = Encoding::byName(charset)) {
            // A page read as ASCII bytes cannot be UTF-16, whatever it says: browsers read it as UTF-8.
            detection.encoding = named->isUtf16() ? Encoding::utf8() : *named;
            detection.source = source;
            return detection;
        }
        // A declaration that names no known set is still a declaration: the
        // bytes are not guessed at, the page is read in the default set.
        detection.warning = "The page declares the unknown character set \"" + charset + "\"; it is read as " +
                            detection.encoding.name() + ".";
        return detection;
    }

    // Pure ASCII is valid UTF-8 as well, so without the first test it would be reported as found
    // by its bytes; it keeps the default instead.
    if (hasNonAscii(bytes) && isValidUtf8(bytes)) {
        detection.encoding = Encoding::utf8();
        detection.source = EncodingSource::Utf8Bytes;
    }
    return detection;
}

Detection pageEncoding(std::string_view bytes, std::string_view chosenName)
{
    return pageEncoding(detectEncoding(bytes), chosenName);
}

Detection pageEncoding(Detection detected, std::string_view chosenName)
{
    Detection detection = std::move(detected);
    if (chosenName.empty())
        return detection;
    const auto chosen = Encoding::byName(chosenName);
    if (!chosen) {
        // An unknown choice changes nothing but the warning, which takes the place of one from the
        // detection.
        detection.warning = "The character set \"" + std::string(chosenName) + "\" is unknown; the page is read as " +
                            detection.encoding.name() + ".";
        return detection;
    }
    // A mark of another encoding is then only bytes of the page.
    if (!(detection.encoding == *chosen))
        detection.byteOrderMarkLength = 0;
    detection.encoding = *chosen;
    detection.source = EncodingSource::UserChoice;
    // What detection warned of no longer matters once the user's choice is in force.
    detection.warning.clear();
    return detection;
}

Encoding analysisEncoding(const Encoding& pageEncoding, bool unicodeWords)
{
    // UTF-16 gives way to UTF-8 only when `unicodeWords` is set; other encodings pass through
    // unchanged.
    return unicodeWords && pageEncoding.isUtf16() ? Encoding::utf8() : pageEncoding;
}

std::string_view sourceName(EncodingSource source)
{
    switch (source) {
    case EncodingSource::ByteOrderMark:
        return "byte-order mark";
    case EncodingSource::MetaCharset:
        return "meta charset";
    case EncodingSource::XmlDeclaration:
        return "XML declaration";
    case EncodingSource::Utf8Bytes:
        return "UTF-8 bytes";
    case EncodingSource::Fallback:
        return "default";
    case EncodingSource::UserChoice:
        return "chosen by the user";
    }
    return "default";
}

} // namespace keyloom::text
