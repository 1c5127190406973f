#pragma once

#include "headtags/HeadTagNames.h"
#include "text/Encoding.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::headtags {

// The fields to write, in UTF-8: nullopt leaves the field's tags exactly as they are; a
// text (spaces trimmed) changes the first tag in place or adds a tag; an empty
// text removes the first tag.
using HeadEdits = std::array<std::optional<std::string>, kHeadFieldCount>;

// The tag a missing field is added as (with CR LF), for a UTF-8 page; "" for
// the page language, which lives on the html tag.
std::string newHeadTagText(std::size_t field, std::string_view value);

// The page, in `encoding` (as its analysis found it), with the edits applied.
// Tags added go at `insertAt` (after the classic block), in field order. Every
// byte outside the changed tags is kept. Values go into the page's encoding, a
// character it cannot hold as a numeric character reference. A page in UTF-16
// is returned as it is.
// An edit of the charset declaration to another encoding writes the whole page
// anew in it (see recodePage); when the page cannot be carried into it, the
// declaration is left as it is (so it stays true to the bytes) and the other
// edits are applied: headEditsProblem says why beforehand.
std::string applyHeadEdits(std::string_view page, const text::Encoding& encoding, std::size_t insertAt,
                           const HeadEdits& edits);
// The same for a page whose encoding is not known yet: it is detected first.
std::string applyHeadEdits(std::string_view page, std::size_t insertAt, const HeadEdits& edits);

// Why applyHeadEdits would leave the charset declaration as it is; "" when every
// edit can be applied.
std::string headEditsProblem(std::string_view page, const HeadEdits& edits);
// The same for a page in `encoding`, as its analysis found it.
std::string headEditsProblem(std::string_view page, const text::Encoding& encoding, const HeadEdits& edits);

} // namespace keyloom::headtags
