/*
 * Moves texts between marked fields and the slots of the same number; pasting goes through
 * setFieldText, so the tooltips follow the new texts.
 */
#include "metatags/TagClipboard.h"

namespace keyloom::metatags {

void TagClipboard::copyMarked(const MetaFields& fields)
{
    for (std::size_t i = 0; i < slotTexts.size(); ++i)
        if (fields.marked[i])
            slotTexts[i] = fields.text[i];
}

void TagClipboard::pasteMarked(MetaFields& fields) const
{
    for (std::size_t i = 0; i < slotTexts.size(); ++i)
        if (fields.marked[i])
            fields.setFieldText(static_cast<int>(i), slotTexts[i]);
}

} // namespace keyloom::metatags
