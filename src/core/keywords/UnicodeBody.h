#pragma once

#include "text/Detection.h"

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::keywords {

// The body text as Unicode Words count it: decoded from the page's encoding
// to UTF-8, character references resolved. `pageText` is as the page holds it (no
// reference decoded yet), so each is decoded once.
std::string unicodeBodyText(std::string_view pageText, const text::Encoding& pageEncoding);

// The UTF-8 form of a page in UTF-16 (known by its byte-order mark); nothing for any other page.
std::optional<std::string> utf16PageAsUtf8(std::string_view pageBytes, const text::Detection& detection);

// Characters of a text in the page's encoding, as Unicode Words count lengths.
std::size_t unicodeLength(std::string_view text, const text::Encoding& pageEncoding);

} // namespace keyloom::keywords
