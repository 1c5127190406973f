/*
 * Copies what a scan depends on, so that two sets of settings can be compared by value.
 */
#include "shell/ScanSettings.h"

#include "base/OptionRegistry.h"

#include <utility>

namespace keyloom::shell {

ScanSettings::ScanSettings(const base::OptionFlags& flags, std::string minMatchesText, std::string additionalKeywords)
    : m_wordDelimiters(flags.wordDelimiters), m_minMatchesText(std::move(minMatchesText)),
      m_additionalKeywords(std::move(additionalKeywords))
{
    // Values are stored without names, so comparing relies on flagOptions() keeping its order.
    for (const base::Option* option : base::flagOptions())
        if (option->stage == base::OptionStage::Scan)
            m_flags.push_back(flags.*option->flag());
}

} // namespace keyloom::shell
