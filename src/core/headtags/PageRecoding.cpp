/*
 * Converts a page from one encoding to another by way of UTF-8, refusing when a script or style
 * holds a character the target lacks. The charset declaration is not touched here: the caller
 * edits it before converting.
 */
#include "headtags/PageRecoding.h"

#include "html/TagLexer.h"
#include "text/Conversion.h"
#include "text/TypedText.h"

#include <vector>

namespace keyloom::headtags {

namespace {

struct Span {
    std::size_t begin;
    std::size_t end;
    std::string name;
};

// The text of every script and style element of the UTF-8 page.
std::vector<Span> rawTextSpans(std::string_view page)
{
    std::vector<Span> spans;
    html::forEachOpeningTag(page, [&](const html::OpeningTag& tag) {
        if (tag.name == "script" || tag.name == "style") {
            const std::string closing = "</" + tag.name;
            std::size_t end = tag.end;
            while (end < page.size()) {
                end = page.find('<', end);
                if (end == std::string_view::npos) {
                    end = page.size();
                    break;
                }
                // Lower-cased to match in any letter case; near the page's end the piece is
                // shorter than the closing tag and cannot match.
                std::string candidate(page.substr(end, closing.size()));
                for (char& c : candidate)
                    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
                if (candidate == closing)
                    break;
                ++end;
            }
            // An element that is never closed runs to the end of the page.
            spans.push_back({tag.end, end, tag.name});
        }
        return true;
    });
    return spans;
}

} // namespace

RecodedPage recodePage(std::string_view page, const text::Encoding& from, const text::Encoding& to)
{
    if (to.isUtf16() || from.isUtf16())
        return {{}, "a page is not rewritten into or out of UTF-16"};
    const std::string utf8 = text::toUtf8(page, from);
    for (const Span& span : rawTextSpans(utf8)) {
        // A fresh writer for each span, so that metUnencodable speaks of this element alone; the
        // converted text is thrown away.
        text::TypedTextWriter writer(to);
        (void)writer.fromUtf8(std::string_view(utf8).substr(span.begin, span.end - span.begin));
        if (writer.metUnencodable())
            return {{},
                    "the <" + span.name + "> at byte " + std::to_string(span.begin) + " holds a character " +
                        to.name() + " cannot carry, and no reference is read there"};
    }
    // Outside those elements a character the target lacks is no obstacle, as it is written as a
    // numeric reference.
    return {text::TypedTextWriter(to).fromUtf8(utf8), ""};
}

} // namespace keyloom::headtags
