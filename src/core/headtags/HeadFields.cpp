#include "headtags/HeadFields.h"

namespace keyloom::headtags {

void HeadFields::fillFromPage(std::string_view page)
{
    pageRewritten(page);
    text = m_pageValues;
}

void HeadFields::pageRewritten(std::string_view page)
{
    m_scan = readHeadTags(page);
    m_pageValues = m_scan.values();
}

HeadEdits HeadFields::edits() const
{
    HeadEdits out;
    for (std::size_t i = 0; i < kHeadFieldCount; ++i)
        if (text[i] != m_pageValues[i])
            out[i] = text[i];
    return out;
}

bool HeadFields::edited() const { return text != m_pageValues; }

} // namespace keyloom::headtags
