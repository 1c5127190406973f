#include "metatags/TagClipboard.h"

namespace keyloom::metatags {

void TagClipboard::copyMarked(const MetaFields& fields)
{
    for (std::size_t i = 0; i < MetaTag_Clip.size(); ++i)
        if (fields.marked[i])
            MetaTag_Clip[i] = fields.text[i];
}

void TagClipboard::pasteMarked(MetaFields& fields) const
{
    for (std::size_t i = 0; i < MetaTag_Clip.size(); ++i)
        if (fields.marked[i])
            fields.setFieldText(static_cast<int>(i), MetaTag_Clip[i]);
}

} // namespace keyloom::metatags
