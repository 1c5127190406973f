#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::html {

// One known META name with the value decoded from the page and the span of the
// tag it came from.
struct MetaTagEntry {
    std::string Name;            // lower case
    std::string Name_Key_Quoted; // name="<Name>"
    std::string Name_Key_Plain;  // name=<Name>
    std::string Value;
    std::int64_t Start_Pos = -1; // "<" of the tag
    std::int64_t End_Pos = -1;   // just past the tag's ">"
    int Encode_Flag = 1;         // 1: the rebuild writes this entry as a META tag
};

// The fifteen known META names. Entries 0 .. 12 are the editor fields; entry 0
// ("pagetitle") holds the page title and the span of the title element.
class MetaTagTable {
public:
    static constexpr int MetaTag_Field_Count = 13;
    static constexpr int MetaTag_Table_Count = 15;

    MetaTagTable();

    // Every entry back to its name with no value and no span.
    void MetaTag_Table_Build();
    void MetaTag_Table_Clear_Values();

    // Lookups by exact, case-sensitive name.
    int MetaTag_Index(std::string_view name) const;
    std::string MetaTag_Get_Value(std::string_view name) const;
    void MetaTag_Set_Value(std::string_view name, std::string value);

    // Every Start_Pos and End_Pos back to -1; values are kept.
    void clearPositions();

    std::array<MetaTagEntry, MetaTag_Table_Count> entries;
};

} // namespace keyloom::html
