/*
 * Walks the opening tags from a given position and tests each META tag, stopping at the first that
 * declares an encoding or at the body tag.
 */
#include "html/EncodingDeclaration.h"

#include "text/CharsetDeclaration.h"

#include <algorithm>

namespace keyloom::html {

bool declaresEncoding(const OpeningTag& meta)
{
    if (meta.attribute("charset") != nullptr)
        return true;
    const TagAttribute* equiv = meta.attribute("http-equiv");
    const TagAttribute* content = meta.attribute("content");
    return equiv != nullptr && content != nullptr && text::isContentTypeEquiv(equiv->rawValue) &&
           text::charsetInContentType(content->rawValue).has_value();
}

std::int64_t encodingDeclarationEnd(std::string_view page, std::int64_t from)
{
    // Clamped to 0 .. page size, because substr throws on a start past the end.
    const std::size_t start = std::min(static_cast<std::size_t>(std::max<std::int64_t>(from, 0)), page.size());
    std::int64_t end = -1;
    forEachOpeningTag(page.substr(start), [&](const OpeningTag& tag) {
        if (tag.name == "body")
            return false;
        if (tag.name == "meta" && declaresEncoding(tag)) {
            // tag.end counts from `start` and lies one past the ">": start 100 and tag.end 30 give
            // 129.
            end = static_cast<std::int64_t>(start + tag.end - 1);
            return false;
        }
        return true;
    });
    return end;
}

} // namespace keyloom::html
