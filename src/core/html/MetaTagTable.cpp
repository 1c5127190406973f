#include "html/MetaTagTable.h"

namespace keyloom::html {

namespace {

constexpr std::array<std::string_view, MetaTagTable::MetaTag_Table_Count> kNames = {
    "pagetitle", "description", "abstract",      "keywords",     "generator", "progid", "author",  "copyright",
    "rating",    "robots",      "revisit-after", "distribution", "expires",   "title",  "keyloom",
};

} // namespace

MetaTagTable::MetaTagTable() { MetaTag_Table_Build(); }

void MetaTagTable::MetaTag_Table_Build()
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        MetaTagEntry& entry = entries[i];
        entry.Name = std::string(kNames[i]);
        entry.Name_Key_Quoted = "name=\"" + entry.Name + "\"";
        entry.Name_Key_Plain = "name=" + entry.Name;
        entry.Value.clear();
        entry.Start_Pos = -1;
        entry.End_Pos = -1;
        entry.Encode_Flag = i == 0 ? 0 : 1;
    }
}

void MetaTagTable::MetaTag_Table_Clear_Values()
{
    for (MetaTagEntry& entry : entries) {
        entry.Value.clear();
        entry.Start_Pos = -1;
        entry.End_Pos = -1;
    }
}

int MetaTagTable::MetaTag_Index(std::string_view name) const
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string MetaTagTable::MetaTag_Get_Value(std::string_view name) const
{
    const int index = MetaTag_Index(name);
    return index < 0 ? std::string() : entries[static_cast<std::size_t>(index)].Value;
}

void MetaTagTable::MetaTag_Set_Value(std::string_view name, std::string value)
{
    const int index = MetaTag_Index(name);
    if (index >= 0)
        entries[static_cast<std::size_t>(index)].Value = std::move(value);
}

void MetaTagTable::clearPositions()
{
    for (MetaTagEntry& entry : entries) {
        entry.Start_Pos = -1;
        entry.End_Pos = -1;
    }
}

} // namespace keyloom::html
