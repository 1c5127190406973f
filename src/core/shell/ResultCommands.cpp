/*
 * Saves the shown analysis's body text or report to a text file the user picks. An empty path
 * writes nothing, and an empty body text, unlike an empty report, still opens the dialog.
 */
#include "shell/ResultCommands.h"

#include "shell/FileChooser.h"

namespace keyloom::shell {

void ResultCommands::saveBodyText() { saveText(m_state.shown.analysis().outputs.bodyText); }

void ResultCommands::saveReport()
{
    if (!m_state.shown.analysis().outputs.report.empty())
        saveText(m_state.shown.analysis().outputs.report);
}

void ResultCommands::saveText(const std::string& text)
{
    const std::string path = chooseFileToSave(m_frontend.platform, "", kTextFileFilter, 1, ".txt");
    if (!path.empty())
        m_frontend.writeOrReport(path, text);
}

} // namespace keyloom::shell
