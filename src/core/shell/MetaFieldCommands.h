#pragma once

#include "shell/ApplicationState.h"

#include <string>

namespace keyloom::shell {

enum class PresetList { Rating, Robots, Distribution, RevisitAfter };

// The commands of the "Edit Meta Tags" tab: the thirteen fields, their marks,
// the clipboard of marked fields, META tag list files and the presets.
class MetaFieldCommands {
public:
    MetaFieldCommands(ApplicationState& state, Frontend& frontend) : m_state(state), m_frontend(frontend) {}

    void setFieldText(int field, std::string text);
    void setFieldMarked(int field, bool marked);
    void markAll();
    void unmarkAll();
    void clearAll();
    void clearMarked();
    void copyMarkedToClipboard();
    void pasteClipboardToMarked();
    void saveList(); // "Save" of the META tag list, through the save dialog
    void loadList(); // "Load" of the META tag list, through the open dialog
    void choosePreset(PresetList list, const std::string& text);
    void setExpiryDate(const std::string& day, const std::string& month, const std::string& year);

    // The head fields (canonical, Open Graph, Twitter, viewport, lang, charset).
    void setHeadFieldText(std::size_t field, std::string text);
    void setHeadFieldMarked(std::size_t field, bool marked);
    // "Copy From Title And Description": the Open Graph and Twitter titles and
    // descriptions from the classic title and description.
    void copyHeadFromTitleAndDescription();

private:
    void fieldsEdited() { m_state.status.edited = true; }

    ApplicationState& m_state;
    Frontend& m_frontend;
};

} // namespace keyloom::shell
