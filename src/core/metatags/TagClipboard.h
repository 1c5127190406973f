#pragma once

#include "metatags/MetaFields.h"

#include <array>
#include <string>

namespace keyloom::metatags {

// The program's own clipboard for field texts, one slot per field; it lives
// only in memory and has nothing to do with the desktop clipboard.
class TagClipboard {
public:
    std::array<std::string, kFieldCount> slotTexts;

    // Each marked field's text, untrimmed, into its slot; other slots keep theirs.
    void copyMarked(const MetaFields& fields);
    // Each marked field gets its slot's text ("" for a slot never filled).
    void pasteMarked(MetaFields& fields) const;
};

} // namespace keyloom::metatags
