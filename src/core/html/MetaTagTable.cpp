/*
 * Keeps the known META names with the value and page span decoded for each. A name's place in
 * kNames is its index in `entries`, and the editor fields use the same index. resetEntries
 * rebuilds every member, while clearValues leaves names, keys and writeAsMeta alone. A position of
 * -1 means that no span is set.
 */
#include "html/MetaTagTable.h"

namespace keyloom::html {

namespace {

// The order is fixed by the fields: "title" and "keyloom" sit at 13 and 14, beyond the 13 editor
// fields. Moving a name would pair a field with the wrong entry.
constexpr std::array<std::string_view, MetaTagTable::kEntryCount> kNames = {
    "pagetitle", "description", "abstract",      "keywords",     "generator", "progid", "author",  "copyright",
    "rating",    "robots",      "revisit-after", "distribution", "expires",   "title",  "keyloom",
};

} // namespace

MetaTagTable::MetaTagTable() { resetEntries(); }

void MetaTagTable::resetEntries()
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MetaTagEntry& entry = entries[i];
        entry.name = std::string(kNames[i]);
        entry.quotedKey = "name=\"" + entry.name + "\"";
        entry.plainKey = "name=" + entry.name;
        entry.value.clear();
        entry.startPos = -1;
        entry.endPos = -1;
        // Entry 0 is written as the title element, so it must not appear as a META tag as well.
        entry.writeAsMeta = i == 0 ? 0 : 1;
    }
}

void MetaTagTable::clearValues()
{
    for (MetaTagEntry& entry : entries) {
        entry.value.clear();
        entry.startPos = -1;
        entry.endPos = -1;
    }
}

int MetaTagTable::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string MetaTagTable::valueOf(std::string_view name) const
{
    const int index = indexOf(name);
    // An unknown name and a known name without a value both give an empty string; indexOf tells
    // them apart.
    return index < 0 ? std::string() : entries[static_cast<std::size_t>(index)].value;
}

void MetaTagTable::setValue(std::string_view name, std::string value)
{
    const int index = indexOf(name);
    if (index >= 0)
        entries[static_cast<std::size_t>(index)].value = std::move(value);
}

void MetaTagTable::clearPositions()
{
    for (MetaTagEntry& entry : entries) {
        entry.startPos = -1;
        entry.endPos = -1;
    }
}

} // namespace keyloom::html
