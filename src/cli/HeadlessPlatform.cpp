#include "HeadlessPlatform.h"

namespace keyloom::cli {

base::Answer HeadlessPlatform::messageBox(std::string_view text, base::Buttons buttons, base::Icon, std::string_view)
{
    m_err << text << '\n';
    if (buttons == base::Buttons::Ok)
        return base::Answer::Ok;
    return m_force ? base::Answer::Yes : base::Answer::No;
}

} // namespace keyloom::cli
