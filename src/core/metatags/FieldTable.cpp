/*
 * Holds the fixed table of named fields and the lookups into it. A field id converts to a table
 * position by arithmetic, while the two name lookups scan the table and hand back the id stored in
 * the entry. Both directions agree only as long as each entry's slot matches its place in the
 * table.
 */
#include "metatags/FieldTable.h"

namespace keyloom::metatags {

namespace {

constexpr Field classic(std::size_t slot, std::string_view name, std::string_view label)
{
    return {{FieldGroup::Classic, slot}, name, name, label};
}

// Takes the list name separately because names such as "og:title" hold a colon, which a list line
// uses as its separator.
constexpr Field head(std::size_t slot, std::string_view name, std::string_view listName, std::string_view label)
{
    return {{FieldGroup::Head, slot}, name, listName, label};
}

} // namespace

const std::array<Field, kAllFieldCount>& fieldTable()
{
    // The order is binding: classic slots come first, then head slots, each counting up from 0. A
    // new field needs the next slot of its group and a higher group count in the header, or the
    // initialiser no longer fits the array.
    static constexpr std::array<Field, kAllFieldCount> fields = {{
        classic(0, "pagetitle", "Page Title"),
        classic(1, "description", "Description"),
        classic(2, "abstract", "Abstract"),
        classic(3, "keywords", "Keywords"),
        classic(4, "generator", "Generator"),
        classic(5, "progid", "Program ID"),
        classic(6, "author", "Author"),
        classic(7, "copyright", "Copyright"),
        classic(8, "rating", "Rating"),
        classic(9, "robots", "Robots"),
        classic(10, "revisit-after", "Revisit After"),
        classic(11, "distribution", "Distribution"),
        classic(12, "expires", "Expires"),
        head(0, "canonical", "canonical", "Canonical Address"),
        head(1, "og:title", "og_title", "Open Graph Title"),
        head(2, "og:description", "og_description", "Open Graph Description"),
        head(3, "og:image", "og_image", "Open Graph Image"),
        head(4, "og:url", "og_url", "Open Graph Address"),
        head(5, "og:type", "og_type", "Open Graph Type"),
        head(6, "og:site_name", "og_site_name", "Open Graph Site Name"),
        head(7, "twitter:card", "twitter_card", "Twitter Card"),
        head(8, "twitter:title", "twitter_title", "Twitter Title"),
        head(9, "twitter:description", "twitter_description", "Twitter Description"),
        head(10, "twitter:image", "twitter_image", "Twitter Image"),
        head(11, "viewport", "viewport", "Viewport"),
        head(12, "lang", "lang", "Page Language"),
        head(13, "charset", "charset", "Encoding Declaration"),
    }};
    return fields;
}

// Head slots follow the 13 classic ones, so head slot 1, "og:title", is at position 14.
std::size_t tablePosition(FieldId id)
{
    return id.group == FieldGroup::Classic ? id.slot : kClassicFieldCount + id.slot;
}

// The slot must be below its own group's count; at() throws only for positions past the whole
// table, from 27 on.
const Field& fieldOf(FieldId id) { return fieldTable().at(tablePosition(id)); }

std::optional<FieldId> fieldNamed(std::string_view name)
{
    for (const Field& field : fieldTable())
        if (field.name == name)
            return field.id;
    return std::nullopt;
}

// Here "og_title" is found and "og:title" is not, the reverse of fieldNamed.
std::optional<FieldId> fieldListedAs(std::string_view listName)
{
    for (const Field& field : fieldTable())
        if (field.listName == listName)
            return field.id;
    return std::nullopt;
}

} // namespace keyloom::metatags
