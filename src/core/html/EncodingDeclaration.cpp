#include "html/EncodingDeclaration.h"

#include "text/CharsetDeclaration.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace keyloom::html {

namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";

bool isSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Reads one attribute (name and optional value) at `p`, moving `p` past it.
// Returns false when only white space is left.
bool nextAttribute(std::string_view text, std::size_t& p, std::string& name, std::string& value)
{
    while (p < text.size() && (isSpace(text[p]) || text[p] == '/'))
        ++p;
    if (p >= text.size())
        return false;
    const std::size_t nameStart = p;
    while (p < text.size() && !isSpace(text[p]) && text[p] != '=' && text[p] != '/')
        ++p;
    name = lowered(text.substr(nameStart, p - nameStart));
    value.clear();
    std::size_t q = p;
    while (q < text.size() && isSpace(text[q]))
        ++q;
    if (q >= text.size() || text[q] != '=') {
        if (p == nameStart)
            ++p; // a lone "=": step over it
        return true;
    }
    ++q;
    while (q < text.size() && isSpace(text[q]))
        ++q;
    if (q < text.size() && (text[q] == '"' || text[q] == '\'')) {
        const char quote = text[q];
        const std::size_t close = text.find(quote, q + 1);
        const std::size_t valueEnd = close == std::string_view::npos ? text.size() : close;
        value = text.substr(q + 1, valueEnd - q - 1);
        p = close == std::string_view::npos ? text.size() : close + 1;
    } else {
        const std::size_t valueStart = q;
        while (q < text.size() && !isSpace(text[q]))
            ++q;
        value = text.substr(valueStart, q - valueStart);
        p = q;
    }
    return true;
}

// The tag name at `p` (just after "<") matches `name` and ends there.
bool tagNameIs(std::string_view page, std::size_t p, std::string_view name)
{
    if (p + name.size() > page.size() || lowered(page.substr(p, name.size())) != name)
        return false;
    const std::size_t after = p + name.size();
    return after == page.size() || isSpace(page[after]) || page[after] == '>' || page[after] == '/';
}

// The ">" ending a tag whose attributes start at `from`; a ">" inside double quotes does not count.
std::size_t tagEnd(std::string_view page, std::size_t from)
{
    bool inQuote = false;
    for (std::size_t p = from; p < page.size(); ++p) {
        if (page[p] == '"')
            inQuote = !inQuote;
        else if (page[p] == '>' && !inQuote)
            return p;
    }
    return std::string_view::npos;
}

} // namespace

bool declaresEncoding(std::string_view metaAttributes)
{
    bool contentType = false;
    bool contentNamesCharset = false;
    std::size_t p = 0;
    std::string name;
    std::string value;
    while (nextAttribute(metaAttributes, p, name, value)) {
        if (name == "charset")
            return true;
        if (name == "http-equiv" && text::isContentTypeEquiv(value))
            contentType = true;
        else if (name == "content" && text::charsetInContentType(value))
            contentNamesCharset = true;
    }
    return contentType && contentNamesCharset;
}

std::int64_t encodingDeclarationEnd(std::string_view page, std::int64_t from)
{
    std::size_t p = static_cast<std::size_t>(std::max<std::int64_t>(from, 0));
    while (p < page.size()) {
        const std::size_t open = page.find('<', p);
        if (open == std::string_view::npos)
            break;
        if (page.substr(open, kCommentOpen.size()) == kCommentOpen) {
            const std::size_t close = page.find(kCommentClose, open + kCommentOpen.size());
            if (close == std::string_view::npos)
                break; // an unclosed comment runs to the end of the page
            p = close + kCommentClose.size();
            continue;
        }
        if (tagNameIs(page, open + 1, "body"))
            break;
        const bool meta = tagNameIs(page, open + 1, "meta");
        const std::size_t attributesStart = open + 1 + (meta ? 4 : 0);
        const std::size_t end = tagEnd(page, attributesStart);
        if (end == std::string_view::npos)
            break;
        if (meta && declaresEncoding(page.substr(attributesStart, end - attributesStart)))
            return static_cast<std::int64_t>(end);
        p = end + 1;
    }
    return -1;
}

} // namespace keyloom::html
