#include "HeadlessPlatform.h"

#include "FileProblem.h"

#include "shell/Messages.h"

namespace keyloom::cli {

namespace {

// The structure check asks "... - IGNORE this ERROR and SAVE ANYWAY ? ": the
// tool cannot be asked, so it says what it did and how to change that.
constexpr std::string_view kQuestionStart = " - IGNORE this ERROR";

} // namespace

base::Answer HeadlessPlatform::messageBox(std::string_view text, base::Buttons buttons, base::Icon, std::string_view)
{
    if (buttons == base::Buttons::Ok) {
        m_err << text;
        if (text == shell::messages::kReadError && !m_reading.empty())
            m_err << ": " << m_reading << ": " << readProblem(m_reading);
        else if (text == shell::messages::kWriteError && !m_writing.empty())
            m_err << ": " << m_writing << ": " << writeProblem(m_writing);
        m_err << '\n';
        return base::Answer::Ok;
    }
    const std::size_t question = text.find(kQuestionStart);
    m_err << text.substr(0, question);
    if (question == std::string_view::npos)
        m_err << '\n';
    else if (m_force)
        m_err << " - written anyway (--force)\n";
    else
        m_err << " - not written; use --force to write anyway\n";
    return m_force ? base::Answer::Yes : base::Answer::No;
}

} // namespace keyloom::cli
