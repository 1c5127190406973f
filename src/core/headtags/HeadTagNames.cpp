/*
 * Joins the shared field table with the kind of tag that holds each head field, once on first use,
 * and finds fields by name in the result.
 */
#include "headtags/HeadTagNames.h"

namespace keyloom::headtags {

namespace {

// In the order of the head fields of the field table.
constexpr std::array<TagKind, kHeadFieldCount> kKinds = {
    TagKind::Link,         TagKind::MetaProperty, TagKind::MetaProperty, TagKind::MetaProperty, TagKind::MetaProperty,
    TagKind::MetaProperty, TagKind::MetaProperty, TagKind::MetaName,     TagKind::MetaName,     TagKind::MetaName,
    TagKind::MetaName,     TagKind::MetaName,     TagKind::HtmlLang,     TagKind::Charset,
};

std::array<HeadFieldInfo, kHeadFieldCount> fromFieldTable()
{
    std::array<HeadFieldInfo, kHeadFieldCount> fields{};
    for (std::size_t slot = 0; slot < kHeadFieldCount; ++slot) {
        const metatags::Field& field = metatags::fieldOf({metatags::FieldGroup::Head, slot});
        // The join is by position alone: a field moved in the table needs its kind moved in kKinds
        // too, or it is read and written as the wrong sort of tag.
        fields[slot] = {field.name, field.listName, field.label, kKinds[slot]};
    }
    return fields;
}

} // namespace

const std::array<HeadFieldInfo, kHeadFieldCount>& headFieldInfo()
{
    static const std::array<HeadFieldInfo, kHeadFieldCount> fields = fromFieldTable();
    return fields;
}

int headFieldIndex(std::string_view name)
{
    const auto& fields = headFieldInfo();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name || fields[i].listName == name)
            return static_cast<int>(i);
    // Test for -1 before using the result as an index: cast to std::size_t it lies far past the
    // array.
    return -1;
}

} // namespace keyloom::headtags
