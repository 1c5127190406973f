#pragma once

#include <cstdint>
#include <string_view>

namespace keyloom::html {

// Whether the attribute text of a META tag (what follows "<meta" up to the
// ">") declares the page's encoding: a charset attribute, or http-equiv
// "Content-Type" with a content that names a charset.
bool declaresEncoding(std::string_view metaAttributes);

// The position of the ">" that ends the first META tag at or after `from` that
// declares the encoding, looking outside comments ("<!--" to the next "-->")
// and before the body's opening tag; -1 when there is none.
std::int64_t encodingDeclarationEnd(std::string_view page, std::int64_t from);

} // namespace keyloom::html
