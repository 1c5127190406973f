#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::text {

// Where a META tag's content names the charset: [begin, end) in the content
// value, the name alone (without quotes).
struct CharsetSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The charset a Content-Type value names ("text/html; charset=koi8-r"), read
// as browsers read it: "charset" in any case, optional white space, "=",
// optional white space, then a name in quotes or up to white space or ";".
// None when no "charset=" is there, its quote is never closed, or the name is
// empty.
std::optional<CharsetSpan> charsetInContentType(std::string_view content);
// That charset's name as written; "" when there is none.
std::string charsetOfContentType(std::string_view content);

// Whether an http-equiv value is "Content-Type" (ASCII case ignored, white
// space around it too).
bool isContentTypeEquiv(std::string_view httpEquiv);

// The value of a charset attribute as a charset name: white space around it removed.
std::string_view charsetAttributeName(std::string_view value);

} // namespace keyloom::text
