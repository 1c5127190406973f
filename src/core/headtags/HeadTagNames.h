#pragma once

#include "metatags/FieldTable.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace keyloom::headtags {

inline constexpr std::size_t kHeadFieldCount = metatags::kHeadFieldCount;

// How a head field is found in the page and written back.
enum class TagKind {
    Link,         // <link rel="canonical" href="...">
    MetaProperty, // <meta property="og:..." content="...">
    MetaName,     // <meta name="twitter:..." content="..."> (property= read too)
    HtmlLang,     // <html lang="...">
    Charset,      // <meta charset="..."> or the charset in a Content-Type declaration
};

// A head field of the one field table (names and label from there) with the
// way its tag is written.
struct HeadFieldInfo {
    std::string_view name;     // the tag's own name, also the command line's field name
    std::string_view listName; // in tag lists and the JSON: no ":" so a "name:value" line splits right
    std::string_view label;    // beside the field in the window
    TagKind kind;
};

// The head fields in window order.
const std::array<HeadFieldInfo, kHeadFieldCount>& headFieldInfo();

// The field of a command-line or tag-list name (either spelling, exact), or -1.
int headFieldIndex(std::string_view name);

} // namespace keyloom::headtags
