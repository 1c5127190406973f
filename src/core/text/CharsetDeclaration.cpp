/*
 * Finds the charset name inside a Content-Type value and prepares two neighbouring attribute
 * values for use. charsetInContentType does the scanning and gives positions in the caller's text;
 * charsetOfContentType copies the name out of that span, and an empty string stands for no span.
 * Nothing is kept between calls, and the names are not checked against known encodings.
 */
#include "text/CharsetDeclaration.h"

#include "base/ByteText.h"

namespace keyloom::text {

namespace {

constexpr std::string_view kSpaces = " \t\n\r\f";

bool isSpace(char c) { return kSpaces.find(c) != std::string_view::npos; }

std::size_t skipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// `at` must not lie past the end of the text, or the unsigned subtraction would wrap.
bool isCharsetAt(std::string_view text, std::size_t at)
{
    constexpr std::string_view kCharset = "charset";
    return text.size() - at >= kCharset.size() && base::toLowerAscii(text.substr(at, kCharset.size())) == kCharset;
}

} // namespace

std::optional<CharsetSpan> charsetInContentType(std::string_view content)
{
    for (std::size_t at = 0; at < content.size(); ++at) {
        if (!isCharsetAt(content, at))
            continue;
        std::size_t i = skipSpaces(content, at + 7);
        if (i >= content.size() || content[i] != '=')
            continue; // "charset" without "=": the search goes on after it
        i = skipSpaces(content, i + 1);
        if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
            const std::size_t close = content.find(content[i], i + 1);
            if (close == std::string_view::npos || close == i + 1)
                return std::nullopt;
            return CharsetSpan{i + 1, close};
        }
        std::size_t end = i;
        while (end < content.size() && !isSpace(content[end]) && content[end] != ';')
            ++end;
        if (end == i)
            return std::nullopt;
        // For "text/html; charset=koi8-r" the word is found at 11, the "=" at 18, and the name
        // gives the span 19 to 25.
        return CharsetSpan{i, end};
    }
    return std::nullopt;
}

std::string charsetOfContentType(std::string_view content)
{
    const std::optional<CharsetSpan> span = charsetInContentType(content);
    return span ? std::string(content.substr(span->begin, span->end - span->begin)) : std::string();
}

bool isContentTypeEquiv(std::string_view httpEquiv)
{
    return base::toLowerAscii(base::trimWhiteSpace(httpEquiv)) == "content-type";
}

std::string_view charsetAttributeName(std::string_view value) { return base::trimWhiteSpace(value); }

} // namespace keyloom::text
