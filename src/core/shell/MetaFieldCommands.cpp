/*
 * Applies the commands of the field tabs to the shared application state. Single edits go through
 * setFieldText, which stores the text and notes the page as edited; the paste and list loading use
 * putFieldText for many fields and note the edit once at the end. Marks choose which fields the
 * clipboard and the list files touch, and changing a mark is not noted as an edit. Classic fields
 * hold text in the page's analysis encoding and head fields hold UTF-8, so text crossing between
 * them has to be converted.
 */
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

// A field the table surely holds.
FieldId named(const char* name) { return *metatags::fieldNamed(name); }

} // namespace

void MetaFieldCommands::setFieldText(FieldId field, std::string text)
{
    // An id the model has no field for is dropped here, before it can change a text or mark the
    // page as edited.
    if (!headtags::FieldModel::holds(field))
        return;
    m_state.fields.changeText(field, std::move(text));
    fieldsEdited();
}

void MetaFieldCommands::setFieldMarked(FieldId field, bool marked) { m_state.fields.setMarked(field, marked); }

void MetaFieldCommands::setFieldText(int classicField, std::string text)
{
    // A negative number would become a huge index in the cast to size_t, so it is stopped first; a
    // number too large is left to the holds() check of the other overload.
    if (classicField >= 0)
        setFieldText(FieldId{FieldGroup::Classic, static_cast<std::size_t>(classicField)}, std::move(text));
}

void MetaFieldCommands::setFieldMarked(int classicField, bool marked)
{
    if (classicField >= 0)
        setFieldMarked(FieldId{FieldGroup::Classic, static_cast<std::size_t>(classicField)}, marked);
}

// Three kinds of text are stored byte for byte: text for a head field, which is UTF-8 already,
// bytes that are not valid UTF-8, and pure ASCII. The rest is converted to the page's analysis
// encoding. On a windows-1252 page, for example, the Cyrillic letter U+0416 has no byte of its own
// and is written as "&#1046;".
void MetaFieldCommands::typeFieldText(FieldId field, std::string_view utf8)
{
    // An argument that is no UTF-8 is taken as the page's own bytes, as the
    // command line always took it; ASCII needs no conversion.
    if (field.group == FieldGroup::Head || !text::isValidUtf8(utf8) || !text::hasNonAscii(utf8)) {
        setFieldText(field, std::string(utf8));
        return;
    }
    text::TypedTextWriter writer(text::analysisEncoding(m_state.status.pageEncoding(), m_state.flags.unicodeWords));
    setFieldText(field, writer.fromUtf8(utf8));
}

void MetaFieldCommands::typeFieldTexts(const std::vector<metatags::FieldText>& fields)
{
    for (const metatags::FieldText& field : fields)
        typeFieldText(field.field, field.text);
}

const std::string& MetaFieldCommands::fieldText(FieldId field) const { return m_state.fields.text(field); }

bool MetaFieldCommands::fieldMarked(FieldId field) const { return m_state.fields.marked(field); }

// Does not note an edit, so a caller that changes fields through it must call fieldsEdited()
// itself.
void MetaFieldCommands::putFieldText(FieldId field, std::string text)
{
    m_state.fields.putText(field, std::move(text));
}

// Returns copies of the texts, which callers may move from without disturbing the fields.
std::vector<metatags::FieldText> MetaFieldCommands::markedFields() const
{
    std::vector<metatags::FieldText> marked;
    for (const metatags::Field& field : metatags::fieldTable())
        if (fieldMarked(field.id))
            marked.push_back({field.id, fieldText(field.id)});
    return marked;
}

void MetaFieldCommands::markAll() { m_state.fields.classic().markAll(); }
void MetaFieldCommands::unmarkAll() { m_state.fields.classic().unmarkAll(); }

void MetaFieldCommands::clearAll()
{
    // Reaches the classic fields only; the head fields keep their texts.
    m_state.fields.classic().clearAll();
    fieldsEdited();
}

void MetaFieldCommands::clearMarked()
{
    m_state.fields.classic().clearMarked();
    fieldsEdited();
}

void MetaFieldCommands::copyMarkedToClipboard()
{
    // Slots of unmarked fields are not written, so what an earlier copy put there stays.
    for (metatags::FieldText& field : markedFields())
        m_state.clip.copy(field.field, std::move(field.text));
}

void MetaFieldCommands::pasteClipboardToMarked()
{
    // Field ids pair slots with fields: a text goes back to the field it was copied from, provided
    // that field is marked now.
    for (const metatags::Field& field : metatags::fieldTable())
        if (fieldMarked(field.id))
            putFieldText(field.id, m_state.clip.slot(field.id));
    fieldsEdited();
}

void MetaFieldCommands::saveList()
{
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Save);
    const std::string path = base::finishDialog(request, m_frontend.platform.chooseSaveFile(request)).path;
    // A cancelled dialog gives an empty path, and nothing is written.
    if (!path.empty())
        m_frontend.writeOrReport(path, metatags::formatFieldList(markedFields()));
}

void MetaFieldCommands::loadList()
{
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Open);
    const std::string path = base::finishDialog(request, m_frontend.platform.chooseOpenFile(request)).path;
    // A cancel or a path with no file ends quietly; a file that exists but cannot be read is
    // reported below.
    if (path.empty() || !base::fileExists(path))
        return;
    std::optional<std::string> bytes = base::readWholeFile(path);
    if (!bytes) {
        m_frontend.platform.tell(messages::kReadError);
        return;
    }
    // The marks filter the list: an entry for an unmarked field is skipped, and a marked field the
    // list does not name keeps its text.
    for (metatags::FieldText& field : metatags::readFieldList(*bytes))
        if (fieldMarked(field.field))
            putFieldText(field.field, std::move(field.text));
    fieldsEdited();
}

void MetaFieldCommands::choosePreset(PresetList list, const std::string& text)
{
    // The names given to named() must be in the field table, since its result is dereferenced
    // unchecked.
    switch (list) {
    case PresetList::Rating:
        setFieldText(named("rating"), text);
        break;
    case PresetList::Robots:
        setFieldText(named("robots"), text);
        break;
    case PresetList::Distribution:
        setFieldText(named("distribution"), text);
        break;
    case PresetList::RevisitAfter:
        setFieldText(named("revisit-after"), metatags::revisitAfterFieldText(text));
        break;
    }
}

void MetaFieldCommands::setExpiryDate(const std::string& day, const std::string& month, const std::string& year)
{
    setFieldText(named("expires"), metatags::expiryDateText(day, month, year));
}

void MetaFieldCommands::copyHeadFromTitleAndDescription()
{
    // The classic fields hold the page's text encoding, the head fields UTF-8.
    const text::Encoding encoding = text::analysisEncoding(m_state.status.pageEncoding(), m_state.flags.unicodeWords);
    // Converted once for both targets: "é", the single byte E9 in a windows-1252 title, becomes C3
    // A9 in the head fields.
    const std::string title = text::toUtf8(fieldText(named("pagetitle")), encoding);
    const std::string description = text::toUtf8(fieldText(named("description")), encoding);
    for (const char* name : {"og:title", "twitter:title"})
        setFieldText(named(name), title);
    for (const char* name : {"og:description", "twitter:description"})
        setFieldText(named(name), description);
}

} // namespace keyloom::shell
