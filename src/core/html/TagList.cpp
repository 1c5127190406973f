/*
 * Tells how far to skip at a tag by looking its name up in a short list. addTag stores an entry
 * and sets the bit for its length, and skipKind tests that bit before it compares any text.
 * Entries are tried in the order they were added, so a later duplicate has no effect on the
 * result.
 */
#include "html/TagList.h"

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

// `openTag` must be in lower case and include the "<": skipKind folds only the name it looks up,
// so "<Style" would never match.
void TagList::addTag(std::string openTag, std::int16_t kind)
{
    // The size has to be read before the next line moves the string away.
    m_entryLengths |= lengthBit(openTag.size());
    m_entries.push_back({std::move(openTag), kind});
}

namespace {

// Whether `name` lower-cased (A-Z only) is `lowerText`, without making the lower-case copy.
bool lowerEquals(std::string_view name, std::string_view lowerText)
{
    if (name.size() != lowerText.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        if (lower != lowerText[i])
            return false;
    }
    return true;
}

} // namespace

std::int16_t TagList::skipKind(std::string_view tagName) const
{
    // "<br" has 3 bytes and no built-in entry does, so it ends here; "<table" has 6, like
    // "<style", and goes on to the comparison.
    if ((m_entryLengths & lengthBit(tagName.size())) == 0)
        return 0; // most tags: no entry is as long
    for (const Entry& entry : m_entries) {
        if (lowerEquals(tagName, entry.openTag))
            return entry.kind;
    }
    return 0;
}

} // namespace keyloom::html
