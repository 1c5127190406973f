#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entries of the preset drop-downs beside the rating, robots, revisit-after
// and distribution fields, and of the three expiry date lists.
namespace keyloom::metatags {

const std::vector<std::string>& ratingEntries();
const std::vector<std::string>& robotsEntries();
const std::vector<std::string>& distributionEntries();
const std::vector<std::string>& revisitAfterEntries(); // " 10 days" .. " 100 days"
const std::vector<std::string>& dayEntries();          // " 1" .. " 31"
const std::vector<std::string>& monthEntries();        // "January" .. "December"
const std::vector<std::string>& yearEntries();         // " 2001" .. " 2101"

// The default file extension list of the preferences tab.
const std::vector<std::string>& fileExtensionEntries(); // ".html", ".htm", ".txt"

// What the four preset lists show until an entry is picked.
inline constexpr std::string_view kPresetInitialText = "Select";

// The revisit-after field text for a picked list text: spaces trimmed.
std::string revisitAfterFieldText(std::string_view listText);

// "<day> <month> <year>", day and year trimmed; no check that the date exists.
std::string expiryDateText(std::string_view day, std::string_view month, std::string_view year);

} // namespace keyloom::metatags
