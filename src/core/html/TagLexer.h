#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::html {

// One attribute of an opening tag, with byte positions in the page.
struct TagAttribute {
    std::string name; // lower case
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    bool hasValue = false;      // an "=" followed
    std::size_t valueBegin = 0; // the value as written, quotes included
    std::size_t valueEnd = 0;   // (== nameEnd when there is no value)
    std::string_view rawValue;  // without its quotes, references not decoded
};

// One opening tag: "<" at begin, one past its ">" at end.
struct OpeningTag {
    std::string name; // lower case
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t nameEnd = 0;
    std::vector<TagAttribute> attributes;

    const TagAttribute* attribute(std::string_view lowerName) const;
    // Where a new attribute goes: after the last attribute, else (none, or one
    // whose "=" has no value) after the name.
    std::size_t attributeInsertPoint() const;
};

// Calls `visit` for every opening tag of the page, in order. Comments (to the
// next "-->", or to the end of the page when none follows), declarations,
// closing tags and the text of script, style, textarea and title elements are
// passed over, so nothing inside them is ever seen. A tag whose ">" never
// comes ends the walk, and so does `visit` returning false.
void forEachOpeningTag(std::string_view page, const std::function<bool(const OpeningTag&)>& visit);

// A value as a double-quoted attribute may hold it: & " < > and line breaks
// written as references.
std::string escapeAttributeValue(std::string_view value);

} // namespace keyloom::html
