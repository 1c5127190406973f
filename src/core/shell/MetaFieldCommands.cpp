/*
 * Applies the edits of the META and head fields to the shared ApplicationState. Changes of field
 * text mark the page status as edited, while marking, copying and saving a list do not. Presets
 * and the expiry date are turned into field text and go through setFieldText, and the copy from
 * title and description goes through setHeadFieldText, so both share the range check and the
 * edited mark. List files hold both groups of fields in one text.
 */
#include "shell/MetaFieldCommands.h"

#include "headtags/HeadTagList.h"
#include "metatags/MetaTagListFile.h"
#include "metatags/Presets.h"
#include "shell/Messages.h"

namespace keyloom::shell {

void MetaFieldCommands::setFieldText(int field, std::string text)
{
    // An index out of range is dropped without marking the page as edited; this also covers the
    // indexes that choosePreset and setExpiryDate look up by name.
    if (field < 0 || field >= html::MetaTagTable::kFieldCount)
        return;
    m_state.fields.changeField(field, std::move(text));
    fieldsEdited();
}

void MetaFieldCommands::setFieldMarked(int field, bool marked)
{
    // A mark only selects fields for the clipboard and clear commands, so it does not count as an
    // edit.
    if (field >= 0 && field < html::MetaTagTable::kFieldCount)
        m_state.fields.marked[static_cast<std::size_t>(field)] = marked;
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
    m_state.clip.copyMarked(m_state.fields);
    // Only marked head fields overwrite their place in headClip; the others keep what an earlier
    // copy put there. Copying field 0 and later field 1 leaves both available.
    for (std::size_t i = 0; i < headtags::kHeadFieldCount; ++i)
        if (m_state.headFields.marked[i])
            m_state.headClip[i] = m_state.headFields.text[i];
}

void MetaFieldCommands::pasteClipboardToMarked()
{
    m_state.clip.pasteMarked(m_state.fields);
    // The marks at the time of pasting decide, not those at the time of copying. A marked field
    // whose place in headClip was never filled is given an empty text.
    for (std::size_t i = 0; i < headtags::kHeadFieldCount; ++i)
        if (m_state.headFields.marked[i])
            m_state.headFields.setFieldText(i, m_state.headClip[i]);
    fieldsEdited();
}

void MetaFieldCommands::saveList()
{
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Save);
    const std::string path = base::finishDialog(request, m_frontend.platform.chooseSaveFile(request)).path;
    // The two lists are joined into one text, META fields first, and loadList hands the whole of
    // it back to both readers. A failed write is reported by writeOrReport.
    if (!path.empty())
        m_frontend.writeOrReport(path, metatags::formatMetaTagList(m_state.fields) +
                                           headtags::formatHeadTagList(m_state.headFields));
}

void MetaFieldCommands::loadList()
{
    const base::FileDialogRequest request = metatags::metaTagListDialog(base::FileDialogRequest::Kind::Open);
    const std::string path = base::finishDialog(request, m_frontend.platform.chooseOpenFile(request)).path;
    // A cancelled dialog and a path without a file both end quietly; only a file that exists but
    // cannot be read brings up the message.
    if (path.empty() || !base::fileExists(path))
        return;
    std::optional<std::string> bytes = base::readWholeFile(path);
    if (!bytes) {
        m_frontend.platform.tell(messages::kReadError);
        return;
    }
    // Both readers get the complete bytes, so each has to find its own entries among those of the
    // other. Nothing is applied until the whole file has been read.
    metatags::applyMetaTagList(*bytes, m_state.fields);
    headtags::applyHeadTagList(*bytes, m_state.headFields);
    fieldsEdited();
}

void MetaFieldCommands::choosePreset(PresetList list, const std::string& text)
{
    switch (list) {
    case PresetList::Rating:
        setFieldText(metatags::fieldIndex("rating"), text);
        break;
    case PresetList::Robots:
        setFieldText(metatags::fieldIndex("robots"), text);
        break;
    case PresetList::Distribution:
        setFieldText(metatags::fieldIndex("distribution"), text);
        break;
    case PresetList::RevisitAfter:
        // Unlike the other three lists, the chosen text is not the field's text as it stands and
        // is converted first.
        setFieldText(metatags::fieldIndex("revisit-after"), metatags::revisitAfterFieldText(text));
        break;
    }
}

void MetaFieldCommands::setExpiryDate(const std::string& day, const std::string& month, const std::string& year)
{
    setFieldText(metatags::fieldIndex("expires"), metatags::expiryDateText(day, month, year));
}

void MetaFieldCommands::setHeadFieldText(std::size_t field, std::string text)
{
    // The index is unsigned, so a negative number cast to it becomes a huge one and is refused
    // here too.
    if (field >= headtags::kHeadFieldCount)
        return;
    m_state.headFields.setFieldText(field, std::move(text));
    fieldsEdited();
}

void MetaFieldCommands::setHeadFieldMarked(std::size_t field, bool marked)
{
    if (field < headtags::kHeadFieldCount)
        m_state.headFields.marked[field] = marked;
}

void MetaFieldCommands::copyHeadFromTitleAndDescription()
{
    // References are enough: setHeadFieldText takes its text by value, so each call copies the
    // title or description and the source keeps its text for the second target.
    const std::string& title = m_state.fields.text[static_cast<std::size_t>(metatags::fieldIndex("pagetitle"))];
    const std::string& description = m_state.fields.text[static_cast<std::size_t>(metatags::fieldIndex("description"))];
    for (const char* name : {"og:title", "twitter:title"})
        setHeadFieldText(static_cast<std::size_t>(headtags::headFieldIndex(name)), title);
    for (const char* name : {"og:description", "twitter:description"})
        setHeadFieldText(static_cast<std::size_t>(headtags::headFieldIndex(name)), description);
}

} // namespace keyloom::shell
