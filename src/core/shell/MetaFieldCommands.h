#pragma once

#include "metatags/FieldTable.h"
#include "shell/ApplicationState.h"

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::shell {

enum class PresetList { Rating, Robots, Distribution, RevisitAfter };

// The commands of the field tabs ("Edit Meta Tags", "Social & Head"): the
// fields of the field table, their marks, the clipboard of marked fields, tag
// list files and the presets.
class MetaFieldCommands {
public:
    MetaFieldCommands(ApplicationState& state, Frontend& frontend) : m_state(state), m_frontend(frontend) {}

    // The text as the field holds it: a classic field in the encoding of the
    // page's texts, a head field in UTF-8.
    void setFieldText(metatags::FieldId field, std::string text);
    void setFieldMarked(metatags::FieldId field, bool marked);
    // The classic field of that place (0 = the title).
    void setFieldText(int classicField, std::string text);
    void setFieldMarked(int classicField, bool marked);
    // Text typed in UTF-8 (the command line's): written into the field as it
    // holds text, a character the page's text encoding cannot hold as "&#N;".
    void typeFieldText(metatags::FieldId field, std::string_view utf8);
    // The fields a command line or a table row gives, in order, each as typed.
    void typeFieldTexts(const std::vector<metatags::FieldText>& fields);
    const std::string& fieldText(metatags::FieldId field) const;
    bool fieldMarked(metatags::FieldId field) const;

    void markAll();
    void unmarkAll();
    void clearAll();
    void clearMarked();
    void copyMarkedToClipboard();
    void pasteClipboardToMarked();
    void saveList(); // "Save" of the tag list, through the save dialog
    void loadList(); // "Load" of the tag list, through the open dialog
    void choosePreset(PresetList list, const std::string& text);
    void setExpiryDate(const std::string& day, const std::string& month, const std::string& year);

    // "Copy From Title And Description": the Open Graph and Twitter titles and
    // descriptions from the classic title and description.
    void copyHeadFromTitleAndDescription();

private:
    void fieldsEdited() { m_state.status.noteEdit(); }
    // Puts a text into the field as setting its text box does: a classic
    // field's change handler (its tooltip) runs only when the text changes.
    void putFieldText(metatags::FieldId field, std::string text);
    // The marked fields with their texts, in table order.
    std::vector<metatags::FieldText> markedFields() const;

    ApplicationState& m_state;
    Frontend& m_frontend;
};

} // namespace keyloom::shell
