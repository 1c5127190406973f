#include "html/TagList.h"

#include "base/ByteText.h"

namespace keyloom::html {

TagList::TagList() { addBuiltInTags(); }

void TagList::addBuiltInTags()
{
    addTag("<meta", kSkipTag);
    addTag("<a", kSkipToClosingTag);
    addTag("<script", kSkipToClosingTag);
    addTag("<applet", kSkipToClosingTag);
    addTag("<?", kSkipToClosingTag);
    addTag("<?php", kSkipToClosingTag);
    addTag("<style", kSkipToClosingTag);
}

void TagList::addTag(std::string openTag, std::int16_t kind) { m_entries.push_back({std::move(openTag), kind}); }

std::int16_t TagList::skipKind(std::string_view tagName) const
{
    const std::string lower = base::toLowerAscii(tagName);
    for (const Entry& entry : m_entries) {
        if (entry.openTag == lower)
            return entry.kind;
    }
    return 0;
}

} // namespace keyloom::html
