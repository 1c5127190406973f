#pragma once

#include "headtags/HeadTagNames.h"
#include "text/Encoding.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::headtags {

// One tag of the page that holds a head field, with the byte spans the writer
// changes.
struct FoundHeadTag {
    std::size_t tagBegin = 0;   // "<"
    std::size_t tagEnd = 0;     // one past ">"
    bool hasValue = false;      // the value attribute (content, href, lang, charset) is there
    std::size_t valueBegin = 0; // the value as written, quotes included
    std::size_t valueEnd = 0;
    bool valueHasEquals = false;     // the attribute was written with "=" (else a bare name)
    std::size_t attributeBegin = 0;  // the value attribute's name (for removing lang)
    std::size_t insertPoint = 0;     // where a missing value attribute goes
    bool valueInsideContent = false; // a charset named inside a Content-Type declaration
    std::string value;               // UTF-8, character references decoded
};

// Every tag of every head field, in page order; the first of each is the one
// the field shows and edits.
struct HeadTagScan {
    std::array<std::vector<FoundHeadTag>, kHeadFieldCount> found;

    const FoundHeadTag* first(std::size_t field) const { return found[field].empty() ? nullptr : &found[field][0]; }
    // The values the fields start with: the first tag's, or "".
    std::array<std::string, kHeadFieldCount> values() const;
    // "The page has 2 canonical tags; this field edits the first." or "".
    std::string duplicateNote(std::size_t field) const;
};

// The page's tags before the body's opening tag (all of them in a page without
// one), values in UTF-8 from the page's own encoding. A page in UTF-16 gives none.
HeadTagScan readHeadTags(std::string_view page);
// The same when the page's own encoding is already known.
HeadTagScan readHeadTags(std::string_view page, const text::Encoding& encoding);

} // namespace keyloom::headtags
