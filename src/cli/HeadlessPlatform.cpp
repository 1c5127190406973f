#include "HeadlessPlatform.h"

namespace keyloom::cli {

shell::Answer HeadlessPlatform::messageBox(std::string_view text, shell::Buttons buttons, shell::Icon, std::string_view)
{
    m_err << text << '\n';
    if (buttons == shell::Buttons::Ok)
        return shell::Answer::Ok;
    return m_force ? shell::Answer::Yes : shell::Answer::No;
}

} // namespace keyloom::cli
