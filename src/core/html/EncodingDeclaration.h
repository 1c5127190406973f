#pragma once

#include "html/TagLexer.h"

#include <cstdint>
#include <string_view>

namespace keyloom::html {

// Whether a META tag declares the page's encoding: a charset attribute, or
// http-equiv "Content-Type" with a content that names a charset.
bool declaresEncoding(const OpeningTag& meta);

// The position of the ">" that ends the first META tag at or after `from` that
// declares the encoding, as the head's tags are read (comments and the text of
// script, style, textarea and title passed over), before the body's opening
// tag; -1 when there is none.
std::int64_t encodingDeclarationEnd(std::string_view page, std::int64_t from);

} // namespace keyloom::html
