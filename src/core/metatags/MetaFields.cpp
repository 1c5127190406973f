/*
 * Keeps the editor's texts and tooltips in step. A new text goes through setFieldText, which
 * passes a real change to changeField, and that stores it and rewrites the tooltip. The clear
 * methods stop there, so a field they empty shows a length of 0, while fillFromPage also calls
 * updateTooltip, which leaves an empty field without a tooltip.
 */
#include "metatags/MetaFields.h"

namespace keyloom::metatags {

int fieldIndex(std::string_view metaName)
{
    const std::optional<FieldId> field = fieldNamed(metaName);
    return field && field->group == FieldGroup::Classic ? static_cast<int>(field->slot) : -1;
}

std::string tooltipText(std::size_t length) { return "This Field is " + std::to_string(length) + " Characters Long"; }

std::string joinKeywords(const std::vector<std::string>& keywords, bool useComaSpace)
{
    const std::string_view separator = useComaSpace ? ", " : ",";
    std::string joined;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += keywords[i];
    }
    return joined;
}

void MetaFields::changeField(int i, std::string newText)
{
    // A negative i turns into a huge slot, so at() throws std::out_of_range before the unchecked
    // tooltip[slot] is reached.
    const auto slot = static_cast<std::size_t>(i);
    text.at(slot) = std::move(newText);
    tooltip[slot] = tooltipText(lengthOf ? lengthOf(text[slot]) : text[slot].size());
}

void MetaFields::updateTooltip(int i)
{
    const auto slot = static_cast<std::size_t>(i);
    tooltip.at(slot) =
        text[slot].empty() ? std::string() : tooltipText(lengthOf ? lengthOf(text[slot]) : text[slot].size());
}

void MetaFields::setFieldText(int i, std::string newText)
{
    if (text.at(static_cast<std::size_t>(i)) != newText)
        changeField(i, std::move(newText));
}

void MetaFields::fillFromPage(const std::array<std::string, kFieldCount>& values,
                              const std::vector<std::string>& keywords, bool useComaSpace)
{
    for (int i = 0; i < kFieldCount; ++i) {
        setFieldText(i, values[static_cast<std::size_t>(i)]);
        // Needed even when setFieldText found no change, since a field cleared earlier still has
        // its zero-length tooltip.
        updateTooltip(i);
    }
    // The list goes in after the loop, so it replaces the keywords value just taken from the page.
    const int keywordsField = fieldIndex("keywords");
    setFieldText(keywordsField, joinKeywords(keywords, useComaSpace));
    updateTooltip(keywordsField);
}

void MetaFields::markAll() { marked.fill(true); }

void MetaFields::unmarkAll() { marked.fill(false); }

void MetaFields::clearAll()
{
    for (int i = 0; i < kFieldCount; ++i)
        setFieldText(i, "");
}

void MetaFields::clearMarked()
{
    for (int i = 0; i < kFieldCount; ++i)
        if (marked[static_cast<std::size_t>(i)])
            setFieldText(i, "");
}

} // namespace keyloom::metatags
