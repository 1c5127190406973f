/*
 * Walks the bytes of a page and hands its opening tags, with attributes and byte positions, to a
 * callback. forEachOpeningTag moves from "<" to "<": it steps over comments, declarations and
 * closing tags, parses an opening tag, calls back, and resumes behind any content that must not be
 * read as tags. The skipping helpers return the position of the closing tag, not the one past it,
 * so the walk meets that tag next and steps over it as usual. Raw values are views into the page,
 * which must outlive them.
 */
#include "html/TagLexer.h"

#include "base/ByteText.h"

#include <cctype>

namespace keyloom::html {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// isalpha is undefined for negative values other than EOF, which bytes from 0x80 up become where
// char is signed; hence the cast.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool startsWithAt(std::string_view page, std::size_t at, std::string_view lowerText)
{
    // at must not exceed page.size(), because the unsigned subtraction would wrap round. It may
    // equal it, and then only an empty text matches.
    if (page.size() - at < lowerText.size())
        return false;
    return base::toLowerAscii(page.substr(at, lowerText.size())) == lowerText;
}

// The position after the end of a raw-text element's text, i.e. at its "</name".
std::size_t skipRawText(std::string_view page, std::size_t from, std::string_view lowerName)
{
    const std::string closing = "</" + std::string(lowerName);
    for (std::size_t at = page.find('<', from); at != npos; at = page.find('<', at + 1))
        if (startsWithAt(page, at, closing))
            return at;
    return page.size();
}

// Parses one tag from its "<" on, with m_at as the reading position. For <a x="1"> at 0, nameEnd
// is 2, the attribute's name spans 3 to 4, its value with quotes 5 to 8, and end is 9.
class OpeningTagParser {
public:
    OpeningTagParser(std::string_view page, std::size_t begin) : m_page(page), m_at(begin + 1) { m_tag.begin = begin; }

    // False when the tag never ends.
    bool parse()
    {
        const std::size_t nameBegin = m_at;
        while (m_at < m_page.size() && !isSpace(m_page[m_at]) && m_page[m_at] != '>' && m_page[m_at] != '/')
            ++m_at;
        m_tag.name = base::toLowerAscii(m_page.substr(nameBegin, m_at - nameBegin));
        m_tag.nameEnd = m_at;
        while (true) {
            // A slash between attributes is skipped like a space, so "<br/>" has the name "br" and
            // no attributes.
            while (m_at < m_page.size() && (isSpace(m_page[m_at]) || m_page[m_at] == '/'))
                ++m_at;
            if (m_at >= m_page.size())
                return false;
            if (m_page[m_at] == '>') {
                m_tag.end = m_at + 1;
                return true;
            }
            if (!parseAttribute())
                return false;
        }
    }

    const OpeningTag& tag() const { return m_tag; }

private:
    bool parseAttribute()
    {
        TagAttribute attribute;
        attribute.nameBegin = m_at;
        ++m_at; // a name may start with "=" or a quote; it takes at least one byte
        while (m_at < m_page.size() && !isSpace(m_page[m_at]) && m_page[m_at] != '>' && m_page[m_at] != '/' &&
               m_page[m_at] != '=')
            ++m_at;
        attribute.nameEnd = m_at;
        attribute.name = base::toLowerAscii(m_page.substr(attribute.nameBegin, m_at - attribute.nameBegin));
        // Without a value both ends sit at nameEnd, so valueEnd is the end of the attribute in
        // either case; attributeInsertPoint relies on that.
        attribute.valueBegin = attribute.valueEnd = attribute.nameEnd;
        // Looks ahead over spaces for an "=", so "x = 1" is one attribute. If there is none, m_at
        // stays at the name's end and the next word becomes an attribute of its own.
        std::size_t look = m_at;
        while (look < m_page.size() && isSpace(m_page[look]))
            ++look;
        if (look < m_page.size() && m_page[look] == '=') {
            ++look;
            while (look < m_page.size() && isSpace(m_page[look]))
                ++look;
            if (!parseValue(look, attribute))
                return false;
        }
        m_tag.attributes.push_back(std::move(attribute));
        return true;
    }

    bool parseValue(std::size_t at, TagAttribute& attribute)
    {
        attribute.hasValue = true;
        attribute.valueBegin = at;
        // Inside quotes a ">" belongs to the value, so content="a>b" does not end the tag. A
        // missing closing quote leaves the tag unfinished, and the whole walk stops there.
        if (at < m_page.size() && (m_page[at] == '"' || m_page[at] == '\'')) {
            const std::size_t close = m_page.find(m_page[at], at + 1);
            if (close == npos)
                return false;
            attribute.rawValue = m_page.substr(at + 1, close - at - 1);
            m_at = close + 1;
        } else {
            m_at = at;
            // Unquoted, a "/" is part of the value: "href=a/b/>" gives "a/b/". For "x=>" the loop
            // takes nothing and valueBegin equals valueEnd, while in x="" the two quotes keep them
            // 2 apart.
            while (m_at < m_page.size() && !isSpace(m_page[m_at]) && m_page[m_at] != '>')
                ++m_at;
            attribute.rawValue = m_page.substr(at, m_at - at);
        }
        attribute.valueEnd = m_at;
        return true;
    }

    std::string_view m_page;
    std::size_t m_at;
    OpeningTag m_tag;
};

// Expects a lower-case name, as parse stores it. "noscript" is not among these, so tags inside it
// are visited.
bool isRawTextElement(std::string_view name)
{
    return name == "style" || name == "textarea" || name == "title" || name == "xmp" || name == "iframe" ||
           name == "noembed" || name == "noframes";
}

// Where a comment whose text starts at `from` (just after "<!--") ends: after
// "-->" or "--!>", or at once for "<!-->" and "<!--->". npos when it never ends.
std::size_t commentEnd(std::string_view page, std::size_t from)
{
    if (startsWithAt(page, from, ">"))
        return from + 1;
    if (startsWithAt(page, from, "->"))
        return from + 2;
    // The search moves on by one byte, not two: in "--->" the pair at 0 has no ">" behind it, but
    // the pair at 1 does and ends the comment.
    for (std::size_t at = page.find("--", from); at != npos; at = page.find("--", at + 1)) {
        if (startsWithAt(page, at + 2, ">"))
            return at + 3;
        if (startsWithAt(page, at + 2, "!>"))
            return at + 4;
    }
    return npos;
}

// "<name" or "</name" at `at`, followed by a space, "/" or ">" (or the page's end).
bool tagNamedAt(std::string_view page, std::size_t at, std::string_view lowerOpening)
{
    if (!startsWithAt(page, at, lowerOpening))
        return false;
    // Checking the next byte keeps "<scripts>" from being taken for "<script>".
    const std::size_t after = at + lowerOpening.size();
    return after >= page.size() || isSpace(page[after]) || page[after] == '/' || page[after] == '>';
}

// The position of the "</script" that ends a script's text: in "<!--" text a
// nested "<script" starts text where "</script" ends nothing until "-->".
std::size_t skipScriptText(std::string_view page, std::size_t from)
{
    enum class State { Data, Escaped, DoubleEscaped } state = State::Data;
    for (std::size_t at = from; at < page.size(); ++at) {
        if (page[at] == '-' && state != State::Data && startsWithAt(page, at, "-->")) {
            state = State::Data;
            at += 2;
        } else if (page[at] != '<') {
            continue;
        } else if (state == State::Data && startsWithAt(page, at, "<!--")) {
            state = State::Escaped;
            at += 3;
        } else if (state != State::DoubleEscaped && tagNamedAt(page, at, "</script")) {
            return at;
        } else if (state == State::Escaped && tagNamedAt(page, at, "<script")) {
            state = State::DoubleEscaped;
        } else if (state == State::DoubleEscaped && tagNamedAt(page, at, "</script")) {
            // Only the nested script is closed here: in "<!--<script></script></script>" the first
            // closing tag leads back to Escaped and the second ends the text.
            state = State::Escaped;
        }
    }
    return page.size();
}

// A template's content is inert: the position of the "</template" that closes
// it, nested templates counted.
std::size_t skipTemplateContent(std::string_view page, std::size_t from)
{
    // Starts at 1 for the template already opened. If its content holds one nested template, depth
    // goes 2, 1, 0, and the position of the second closing tag is returned.
    std::size_t depth = 1;
    for (std::size_t at = page.find('<', from); at != npos; at = page.find('<', at + 1)) {
        if (tagNamedAt(page, at, "<template"))
            ++depth;
        else if (tagNamedAt(page, at, "</template") && --depth == 0)
            return at;
    }
    return page.size();
}

// Where the scan goes on after an opening tag: past the text of a raw-text
// element, a script or a template (none of which holds tags), else at its end.
std::size_t contentEnd(std::string_view page, const OpeningTag& tag)
{
    if (tag.name == "script")
        return skipScriptText(page, tag.end);
    if (tag.name == "template")
        return skipTemplateContent(page, tag.end);
    if (tag.name == "plaintext")
        return page.size();
    if (isRawTextElement(tag.name))
        return skipRawText(page, tag.end, tag.name);
    return tag.end;
}

} // namespace

const TagAttribute* OpeningTag::attribute(std::string_view lowerName) const
{
    // When an attribute is repeated the first one wins, as in HTML parsing.
    for (const TagAttribute& candidate : attributes)
        if (candidate.name == lowerName)
            return &candidate;
    return nullptr;
}

std::size_t OpeningTag::attributeInsertPoint() const
{
    if (attributes.empty())
        return nameEnd;
    // After "x=" with nothing but ">" behind it, a new attribute would become x's value.
    const TagAttribute& last = attributes.back();
    // For "<meta charset=>" the point is right after "meta"; for charset="" it is after the
    // closing quote.
    if (last.hasValue && last.valueBegin == last.valueEnd)
        return nameEnd;
    return last.valueEnd;
}

void forEachOpeningTag(std::string_view page, const std::function<bool(const OpeningTag&)>& visit)
{
    std::size_t at = page.find('<');
    // A "<" that is the page's last byte has nothing behind it and starts no tag.
    while (at != npos && at + 1 < page.size()) {
        const char next = page[at + 1];
        if (startsWithAt(page, at, "<!--")) {
            const std::size_t end = commentEnd(page, at + 4);
            if (end == npos)
                return;
            at = page.find('<', end);
            continue;
        }
        if (!isLetter(next)) {
            if (next != '!' && next != '/' && next != '?') {
                at = page.find('<', at + 1); // a "<" that starts no tag is text
                continue;
            }
            const std::size_t close = page.find('>', at + 1);
            if (close == npos)
                return;
            at = page.find('<', close + 1);
            continue;
        }
        OpeningTagParser parser(page, at);
        if (!parser.parse())
            return;
        // The tag lives in this turn's parser, so visit must copy whatever it wants to keep after
        // it returns.
        const OpeningTag& tag = parser.tag();
        if (!visit(tag))
            return;
        // Comes after visit, so a script's own opening tag is reported before its text is skipped.
        at = page.find('<', contentEnd(page, tag));
    }
}

std::string escapeAttributeValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    // Each input byte is handled once, so the references written here are not escaped again. A
    // reference already in value is: "&lt;" becomes "&amp;lt;", so value has to be decoded text.
    for (const char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\n':
            out += "&#10;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace keyloom::html
