#include "shell/MetaFieldCommands.h"

#include "metatags/MetaTagListFile.h"
#include "metatags/Presets.h"
#include "shell/Messages.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/TypedText.h"

namespace keyloom::shell {

namespace {

using metatags::FieldGroup;
using metatags::FieldId;

FieldId classic(const char* name)
{
    return {FieldGroup::Classic, static_cast<std::size_t>(metatags::fieldIndex(name))};
}

FieldId head(const char* name) { return {FieldGroup::Head, static_cast<std::size_t>(headtags::headFieldIndex(name))}; }

bool exists(FieldId field)
{
    return field.slot < (field.group == FieldGroup::Classic ? metatags::kClassicFieldCount : metatags::kHeadFieldCount);
}

} // namespace

void MetaFieldCommands::setFieldText(FieldId field, std::string text)
{
    if (!exists(field))
        return;
    if (field.group == FieldGroup::Classic)
        m_state.fields.changeField(static_cast<int>(field.slot), std::move(text));
    else
        m_state.headFields.setFieldText(field.slot, std::move(text));
    fieldsEdited();
}

void MetaFieldCommands::setFieldMarked(FieldId field, bool marked)
{
    if (!exists(field))
        return;
    if (field.group == FieldGroup::Classic)
        m_state.fields.marked[field.slot] = marked;
    else
        m_state.headFields.marked[field.slot] = marked;
}

void MetaFieldCommands::setFieldText(int classicField, std::string text)
{
    if (classicField >= 0)
        setFieldText(FieldId{FieldGroup::Classic, static_cast<std::size_t>(classicField)}, std::move(text));
}

void MetaFieldCommands::setFieldMarked(int classicField, bool marked)
{
    if (classicField >= 0)
        setFieldMarked(FieldId{FieldGroup::Classic, static_cast<std::size_t>(classicField)}, marked);
}

void MetaFieldCommands::typeFieldText(FieldId field, std::string_view utf8)
{
    if (field.group == FieldGroup::Head || !text::isValidUtf8(utf8) || !text::hasNonAscii(utf8)) {
        setFieldText(field, std::string(utf8));
        return;
    }
    text::TypedTextWriter writer(
        text::analysisEncoding(m_state.status.encoding.encoding, m_state.flags.unicodeWords == 1));
    setFieldText(field, writer.fromUtf8(utf8));
}

void MetaFieldCommands::typeFieldTexts(const std::vector<metatags::FieldText>& fields)
{
    for (const metatags::FieldText& field : fields)
        typeFieldText(field.field, field.text);
}

const std::string& MetaFieldCommands::fieldText(FieldId field) const
{
    return field.group == FieldGroup::Classic ? m_state.fields.text.at(field.slot)
                                              : m_state.headFields.text.at(field.slot);
}

bool MetaFieldCommands::fieldMarked(FieldId field) const
{
    return field.group == FieldGroup::Classic ? m_state.fields.marked.at(field.slot)
                                              : m_state.headFields.marked.at(field.slot);
}

std::vector<metatags::FieldText> MetaFieldCommands::markedFields() const
{
    std::vector<metatags::FieldText> marked;
    for (const metatags::Field& field : metatags::fieldTable())
        if (fieldMarked(field.id))
            marked.push_back({field.id, fieldText(field.id)});
    return marked;
}

void MetaFieldCommands::markAll() { m_state.fields.markAll(); }
void MetaFieldCommands::unmarkAll() { m_state.fields.unmarkAll(); }

void MetaFieldCommands::clearAll()
{
    m_state.fields.clearAll();
    fieldsEdited();
}

void MetaFieldCommands::clearMarked()
{
    m_state.fields.clearMarked();
    fieldsEdited();
}

void MetaFieldCommands::copyMarkedToClipboard()
{
    for (metatags::FieldText& field : markedFields())
        m_state.clip.copy(field.field, std::move(field.text));
}

void MetaFieldCommands::pasteClipboardToMarked()
{
    for (const metatags::Field& field : metatags::fieldTable()) {
        if (!fieldMarked(field.id))
            continue;
        // as setting a text box does: a classic field's change handler runs only on a change
        if (field.id.group == FieldGroup::Classic)
            m_state.fields.setFieldText(static_cast<int>(field.id.slot), m_state.clip.slot(field.id));
        else
            m_state.headFields.setFieldText(field.id.slot, m_state.clip.slot(field.id));
    }
    fieldsEdited();
}

void MetaFieldCommands::saveList()
{
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Save);
    const std::string path = base::finishDialog(request, m_frontend.platform.chooseSaveFile(request)).path;
    if (!path.empty())
        m_frontend.writeOrReport(path, metatags::formatFieldList(markedFields()));
}

void MetaFieldCommands::loadList()
{
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Open);
    const std::string path = base::finishDialog(request, m_frontend.platform.chooseOpenFile(request)).path;
    if (path.empty() || !base::fileExists(path))
        return;
    std::optional<std::string> bytes = base::readWholeFile(path);
    if (!bytes) {
        m_frontend.platform.tell(messages::kReadError);
        return;
    }
    for (metatags::FieldText& field : metatags::readFieldList(*bytes)) {
        if (!fieldMarked(field.field))
            continue;
        if (field.field.group == FieldGroup::Classic)
            m_state.fields.setFieldText(static_cast<int>(field.field.slot), std::move(field.text));
        else
            m_state.headFields.setFieldText(field.field.slot, std::move(field.text));
    }
    fieldsEdited();
}

void MetaFieldCommands::choosePreset(PresetList list, const std::string& text)
{
    switch (list) {
    case PresetList::Rating:
        setFieldText(classic("rating"), text);
        break;
    case PresetList::Robots:
        setFieldText(classic("robots"), text);
        break;
    case PresetList::Distribution:
        setFieldText(classic("distribution"), text);
        break;
    case PresetList::RevisitAfter:
        setFieldText(classic("revisit-after"), metatags::revisitAfterFieldText(text));
        break;
    }
}

void MetaFieldCommands::setExpiryDate(const std::string& day, const std::string& month, const std::string& year)
{
    setFieldText(classic("expires"), metatags::expiryDateText(day, month, year));
}

void MetaFieldCommands::copyHeadFromTitleAndDescription()
{
    // The classic fields hold the page's text encoding, the head fields UTF-8.
    const text::Encoding encoding =
        text::analysisEncoding(m_state.status.encoding.encoding, m_state.flags.unicodeWords == 1);
    const std::string title = text::toUtf8(fieldText(classic("pagetitle")), encoding);
    const std::string description = text::toUtf8(fieldText(classic("description")), encoding);
    for (const char* name : {"og:title", "twitter:title"})
        setFieldText(head(name), title);
    for (const char* name : {"og:description", "twitter:description"})
        setFieldText(head(name), description);
}

} // namespace keyloom::shell
