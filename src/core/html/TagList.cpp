#include "html/TagList.h"

#include "base/ByteText.h"

namespace keyloom::html {

TagList::TagList() { Build_Tag_list(); }

void TagList::Build_Tag_list()
{
    Add_Tag_Ignore("<meta", kSkipTag);
    Add_Tag_Ignore("<a", kSkipToClosingTag);
    Add_Tag_Ignore("<script", kSkipToClosingTag);
    Add_Tag_Ignore("<applet", kSkipToClosingTag);
    Add_Tag_Ignore("<?", kSkipToClosingTag);
    Add_Tag_Ignore("<?php", kSkipToClosingTag);
    Add_Tag_Ignore("<style", kSkipToClosingTag);
}

void TagList::Add_Tag_Ignore(std::string openTag, std::int16_t kind)
{
    m_entries.push_back({std::move(openTag), kind});
}

std::int16_t TagList::Scan_Tag_List(std::string_view tagName) const
{
    const std::string lower = base::toLowerAscii(tagName);
    for (const Entry& entry : m_entries) {
        if (entry.openTag == lower)
            return entry.kind;
    }
    return 0;
}

} // namespace keyloom::html
