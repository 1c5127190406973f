/*
 * Keeps the editable texts beside the values last read from the page and turns their differences
 * into edits, so the fields must be filled from a page before edits or notes mean anything.
 */
#include "headtags/HeadFields.h"

#include "base/ByteText.h"

namespace keyloom::headtags {

void HeadFields::fillFromPage(std::string_view page, const text::Encoding& encoding)
{
    pageRewritten(page, encoding);
    text = m_pageValues;
}

void HeadFields::pageRewritten(std::string_view page, const text::Encoding& encoding)
{
    m_scan = readHeadTags(page, encoding);
    m_pageValues = m_scan.values();
}

HeadEdits HeadFields::edits() const
{
    HeadEdits out;
    // A text cleared where the page had a value counts as an edit and asks for the tag's removal;
    // a text typed back to the page's value is no edit.
    for (std::size_t i = 0; i < kHeadFieldCount; ++i)
        if (text[i] != m_pageValues[i])
            out[i] = text[i];
    return out;
}

std::string HeadFields::noteFor(std::size_t field) const
{
    if (headFieldInfo().at(field).kind == TagKind::HtmlLang && m_scan.found[field].empty() &&
        !base::trimSpaces(text[field]).empty())
        return "The page has no <html> tag: the page language is not written.";
    return m_scan.duplicateNote(field);
}

bool HeadFields::edited() const { return text != m_pageValues; }

} // namespace keyloom::headtags
