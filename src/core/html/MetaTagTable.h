#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::html {

// A tag's bytes: from its "<" up to, not including, End_Pos.
struct TagSpan {
    std::int64_t Start_Pos = -1;
    std::int64_t End_Pos = -1;
};

// One known META name with the value decoded from the page and the span of the
// tag it came from.
struct MetaTagEntry {
    std::string Name;             // lower case
    std::string Name_Key_Quoted;  // name="<Name>"
    std::string Name_Key_Plain;   // name=<Name>
    std::string Value;
    std::int64_t Start_Pos = -1;  // "<" of the tag
    std::int64_t End_Pos = -1;    // just past the tag's ">"
    int Encode_Flag = 1;          // 1: the rebuild writes this entry as a META tag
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

    // Every Start_Pos and End_Pos back to -1 (and no earlier spans); values are kept.
    void clearPositions();

    // A decoding pass starts: no entry has a span from it yet.
    void beginPass();
    // Gives entry `index` the span of the tag just decoded. When the same pass
    // already gave it one (the page repeats the tag), that earlier span is kept
    // in Earlier_Spans, so the rebuild removes every copy, not just the last.
    void setSpan(std::size_t index, std::int64_t start, std::int64_t end);

    std::array<MetaTagEntry, MetaTag_Table_Count> entries;
    std::vector<TagSpan> Earlier_Spans;  // of the latest pass

private:
    std::array<bool, MetaTag_Table_Count> m_spanFromThisPass{};
};

} // namespace keyloom::html
