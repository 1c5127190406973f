#pragma once

#include "headtags/HeadFields.h"
#include "metatags/FieldTable.h"
#include "metatags/MetaFields.h"

#include <string>

namespace keyloom::headtags {

// Every field of the field table, addressed by its FieldId: the classic fields
// (texts in the page's text encoding, with their length tooltips) and the head
// fields (texts in UTF-8, with what the page held). A FieldId the table does
// not hold is ignored by the setters.
class FieldModel {
public:
    static bool holds(metatags::FieldId field);

    const std::string& text(metatags::FieldId field) const;
    bool marked(metatags::FieldId field) const;
    void setMarked(metatags::FieldId field, bool marked);
    // The text as typing gives it: a classic field's tooltip is always shown.
    void changeText(metatags::FieldId field, std::string text);
    // The text as setting its box does: a classic field's tooltip changes only
    // when the text does.
    void putText(metatags::FieldId field, std::string text);

    // Each group's fields as the page's rebuild, the window and the reports read them.
    metatags::MetaFields& classic() { return m_classic; }
    const metatags::MetaFields& classic() const { return m_classic; }
    HeadFields& head() { return m_head; }
    const HeadFields& head() const { return m_head; }

private:
    metatags::MetaFields m_classic;
    HeadFields m_head;
};

} // namespace keyloom::headtags
