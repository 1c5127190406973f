#pragma once

#include "metatags/FieldTable.h"

#include <array>
#include <string>

namespace keyloom::metatags {

// The program's own clipboard for field texts, one slot per field of the
// table; it lives only in memory and has nothing to do with the desktop
// clipboard.
class TagClipboard {
public:
    // The field's text, untrimmed, into its slot; other slots keep theirs.
    void copy(FieldId field, std::string text) { m_slots.at(tablePosition(field)) = std::move(text); }
    // The slot's text ("" for a slot never filled).
    const std::string& slot(FieldId field) const { return m_slots.at(tablePosition(field)); }

private:
    std::array<std::string, kAllFieldCount> m_slots;
};

} // namespace keyloom::metatags
