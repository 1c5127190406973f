#pragma once

#include "text/Encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace keyloom::text {

// Where a page's encoding was read from, strongest first.
enum class EncodingSource { ByteOrderMark, MetaCharset, XmlDeclaration, Utf8Bytes, Fallback, UserChoice };

struct Detection {
    Encoding encoding = Encoding::windows1252();
    EncodingSource source = EncodingSource::Fallback;
    // Empty, or a sentence for the user: an unknown charset name, a byte-order
    // mark that contradicts the declared charset.
    std::string warning;
    // Length of the byte-order mark at the start of the page (0, 2 or 3).
    std::size_t byteOrderMarkLength = 0;
};

// Only this many leading bytes are searched for a <meta> charset.
inline constexpr std::size_t kCharsetSearchLength = 1024;

// Decides a page's encoding in the order browsers use: byte-order mark, then a
// <meta charset> or http-equiv Content-Type in the first 1024 bytes, then an
// XML declaration, then UTF-8 when the bytes are valid UTF-8 holding non-ASCII
// bytes, else windows-1252.
Detection detectEncoding(std::string_view bytes);

// The charset a page declares (meta, then XML declaration), as written; empty
// when it declares none. Exposed for the status text and tests.
std::string declaredCharset(std::string_view bytes);

// The encoding the user chose by name when it is a known one (source
// UserChoice), else what the page itself says, as detectEncoding.
Detection pageEncoding(std::string_view bytes, std::string_view chosenName);
// The same over the page's own detection (detectEncoding's), made once.
Detection pageEncoding(Detection detected, std::string_view chosenName);

// The encoding of the texts an analysis of the page holds (title, META values,
// words): the page's own, but UTF-8 for a UTF-16 page analysed with Unicode
// Words, which is read in its UTF-8 form.
Encoding analysisEncoding(const Encoding& pageEncoding, bool unicodeWords);

std::string_view sourceName(EncodingSource source);

} // namespace keyloom::text
