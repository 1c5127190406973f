#include "shell/ScanSettings.h"

#include <utility>

namespace keyloom::shell {

ScanSettings::ScanSettings(const OptionFlags& flags, std::string minMatchesText, std::string additionalKeywords)
    : m_wordDelimiters(flags.Html_Word_Delimiters), m_minMatchesText(std::move(minMatchesText)),
      m_additionalKeywords(std::move(additionalKeywords))
{
    for (const FlagControl& control : flagControls())
        // The name and content order only matters when the page is rebuilt.
        if (control.flag != &OptionFlags::MetaTagEncodePref_SwapContentAndNameOrder_Flag)
            m_flags.push_back(flags.*control.flag);
}

} // namespace keyloom::shell
