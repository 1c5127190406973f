#pragma once

#include "base/OptionFlags.h"

#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::shell {

// The options a keyword scan reads. Kept from the last scan, they tell whether
// a Rescan would now give other results.
class ScanSettings {
public:
    ScanSettings(const base::OptionFlags& flags, std::string minMatchesText, std::string additionalKeywords);

    bool operator==(const ScanSettings&) const = default;

private:
    std::vector<bool> m_flags;
    std::string m_wordDelimiters;
    std::string m_minMatchesText;
    std::string m_additionalKeywords;
};

} // namespace keyloom::shell
