/*
 * Routes each access to a field to the classic or the head fields by the group in its FieldId,
 * with the slot as the index there. The setters test holds() first and drop an unknown field,
 * while the getters index with at() and make no such test.
 */
#include "headtags/FieldModel.h"

namespace keyloom::headtags {

using metatags::FieldGroup;
using metatags::FieldId;

// Slots count from 0 within each group, so a slot equal to the group's count is already outside.
bool FieldModel::holds(FieldId field)
{
    return field.slot < (field.group == FieldGroup::Classic ? metatags::kClassicFieldCount : metatags::kHeadFieldCount);
}

const std::string& FieldModel::text(FieldId field) const
{
    return field.group == FieldGroup::Classic ? m_classic.text.at(field.slot) : m_head.text.at(field.slot);
}

bool FieldModel::marked(FieldId field) const
{
    return field.group == FieldGroup::Classic ? m_classic.marked.at(field.slot) : m_head.marked.at(field.slot);
}

void FieldModel::setMarked(FieldId field, bool marked)
{
    if (!holds(field))
        return;
    if (field.group == FieldGroup::Classic)
        m_classic.marked[field.slot] = marked;
    else
        m_head.marked[field.slot] = marked;
}

void FieldModel::changeText(FieldId field, std::string text)
{
    if (!holds(field))
        return;
    // Only classic fields tell typing from setting: they use changeField here and setFieldText in
    // putText. Head fields take the same call in both.
    if (field.group == FieldGroup::Classic)
        m_classic.changeField(static_cast<int>(field.slot), std::move(text));
    else
        m_head.setFieldText(field.slot, std::move(text));
}

void FieldModel::putText(FieldId field, std::string text)
{
    if (!holds(field))
        return;
    if (field.group == FieldGroup::Classic)
        m_classic.setFieldText(static_cast<int>(field.slot), std::move(text));
    else
        m_head.setFieldText(field.slot, std::move(text));
}

} // namespace keyloom::headtags
