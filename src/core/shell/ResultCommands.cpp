#include "shell/ResultCommands.h"

#include "shell/FileChooser.h"

namespace keyloom::shell {

void ResultCommands::saveBodyText() { saveText(m_state.page->outputs.ScanKeyWords_StrippedHTMLDocument_TextBox); }

void ResultCommands::saveReport()
{
    if (!m_state.page->outputs.ReportTextBox.empty())
        saveText(m_state.page->outputs.ReportTextBox);
}

void ResultCommands::saveText(const std::string& text)
{
    const std::string path = Do_Select_Save_File(m_frontend.platform, "", kTextFileFilter, 1, ".txt");
    if (!path.empty())
        m_frontend.writeOrReport(path, text);
}

} // namespace keyloom::shell
