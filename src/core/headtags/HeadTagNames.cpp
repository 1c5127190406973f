/*
 * Holds one fixed table of head fields and looks names up in it. A row's position is the field
 * index by which the tag reader and writer address their own arrays, so moving a row changes what
 * an index means everywhere.
 */
#include "headtags/HeadTagNames.h"

namespace keyloom::headtags {

const std::array<HeadFieldInfo, kHeadFieldCount>& headFieldInfo()
{
    // Fewer rows than kHeadFieldCount would still compile and leave empty rows at the end, and an
    // empty name would then match one of them.
    static const std::array<HeadFieldInfo, kHeadFieldCount> fields = {{
        {"canonical", "canonical", "Canonical Address", TagKind::Link},
        {"og:title", "og_title", "Open Graph Title", TagKind::MetaProperty},
        {"og:description", "og_description", "Open Graph Description", TagKind::MetaProperty},
        {"og:image", "og_image", "Open Graph Image", TagKind::MetaProperty},
        {"og:url", "og_url", "Open Graph Address", TagKind::MetaProperty},
        {"og:type", "og_type", "Open Graph Type", TagKind::MetaProperty},
        {"og:site_name", "og_site_name", "Open Graph Site Name", TagKind::MetaProperty},
        {"twitter:card", "twitter_card", "Twitter Card", TagKind::MetaName},
        {"twitter:title", "twitter_title", "Twitter Title", TagKind::MetaName},
        {"twitter:description", "twitter_description", "Twitter Description", TagKind::MetaName},
        {"twitter:image", "twitter_image", "Twitter Image", TagKind::MetaName},
        {"viewport", "viewport", "Viewport", TagKind::MetaName},
        {"lang", "lang", "Page Language", TagKind::HtmlLang},
        {"charset", "charset", "Encoding Declaration", TagKind::Charset},
    }};
    return fields;
}

int headFieldIndex(std::string_view name)
{
    const auto& fields = headFieldInfo();
    // Case counts: "og:title" and "og_title" both give 1, while "OG:Title" gives -1.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name || fields[i].listName == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace keyloom::headtags
