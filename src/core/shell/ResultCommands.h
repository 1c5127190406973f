#pragma once

#include "shell/ApplicationState.h"

namespace keyloom::shell {

// Saving what a scan shows: the body text of "View Body" and the page report.
class ResultCommands {
public:
    ResultCommands(ApplicationState& state, Frontend& frontend) : m_state(state), m_frontend(frontend) {}

    void saveBodyText();
    void saveReport(); // nothing without a report

private:
    void saveText(const std::string& text);

    ApplicationState& m_state;
    Frontend& m_frontend;
};

} // namespace keyloom::shell
