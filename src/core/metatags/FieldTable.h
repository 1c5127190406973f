#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one set of named fields: the thirteen classic META fields of "Edit Meta
// Tags" and the head tag fields of "Social & Head". Tag lists, the tag
// clipboard, the command line's --field and --from-csv, `fields` and the JSON
// report all name a field from this table.
namespace keyloom::metatags {

enum class FieldGroup {
    Classic, // held in the page's text encoding, written in the classic block
    Head,    // held in UTF-8, written into the page's own head tags
};

inline constexpr std::size_t kClassicFieldCount = 13;
inline constexpr std::size_t kHeadFieldCount = 14;
inline constexpr std::size_t kAllFieldCount = kClassicFieldCount + kHeadFieldCount;

// A field: its group and its place in that group's window order.
struct FieldId {
    FieldGroup group = FieldGroup::Classic;
    std::size_t slot = 0;

    bool operator==(const FieldId&) const = default;
};

struct Field {
    FieldId id;
    std::string_view name;     // the META name or the tag's own name: --field, csv columns, `fields`
    std::string_view listName; // tag lists and the JSON: no ":", so a "name:value" line splits right
    std::string_view label;    // beside the field in the window
};

// A field with a text, as a tag list line or a command line gives it.
struct FieldText {
    FieldId field;
    std::string text;
};

// Every field, the classic ones first, each group in window order.
const std::array<Field, kAllFieldCount>& fieldTable();

// The field's place in fieldTable().
std::size_t tablePosition(FieldId id);
const Field& fieldOf(FieldId id);

// The field of a command-line name ("pagetitle", "og:title"; exact), or nullopt.
std::optional<FieldId> fieldNamed(std::string_view name);

// The field of a tag list line's name ("pagetitle", "og_title"; exact), or nullopt.
std::optional<FieldId> fieldListedAs(std::string_view listName);

} // namespace keyloom::metatags
