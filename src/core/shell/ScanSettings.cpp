#include "shell/ScanSettings.h"

#include <utility>

namespace keyloom::shell {

ScanSettings::ScanSettings(const base::OptionFlags& flags, std::string minMatchesText, std::string additionalKeywords)
    : m_wordDelimiters(flags.wordDelimiters), m_minMatchesText(std::move(minMatchesText)),
      m_additionalKeywords(std::move(additionalKeywords))
{
    for (const base::FlagControl& control : base::flagControls())
        // The name and content order only matters when the page is rebuilt.
        if (control.flag != &base::OptionFlags::swapContentAndNameOrder)
            m_flags.push_back(flags.*control.flag);
}

} // namespace keyloom::shell
