#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::html {

// One known META name with the value decoded from the page and the span of the
// tag it came from.
struct MetaTagEntry {
    std::string name;      // lower case
    std::string quotedKey; // name="<Name>"
    std::string plainKey;  // name=<Name>
    std::string value;
    std::int64_t startPos = -1; // "<" of the tag
    std::int64_t endPos = -1;   // just past the tag's ">"
    int writeAsMeta = 1;        // 1: the rebuild writes this entry as a META tag
};

// The fifteen known META names. Entries 0 .. 12 are the editor fields; entry 0
// ("pagetitle") holds the page title and the span of the title element.
class MetaTagTable {
public:
    static constexpr int kFieldCount = 13;
    static constexpr int kEntryCount = 15;

    MetaTagTable();

    // Every entry back to its name with no value and no span.
    void resetEntries();
    void clearValues();

    // Lookups by exact, case-sensitive name.
    int indexOf(std::string_view name) const;
    std::string valueOf(std::string_view name) const;
    void setValue(std::string_view name, std::string value);

    // Every startPos and endPos back to -1; values are kept.
    void clearPositions();

    std::array<MetaTagEntry, kEntryCount> entries;
};

} // namespace keyloom::html
