/*
 * Supplies the fixed choices of the drop-down lists and turns picked entries into text. Each list
 * is built on the first call and returned by reference, so callers share one copy for the rest of
 * the run. Number lists come from numberEntries with a leading space, which revisitAfterFieldText
 * and expiryDateText trim off again.
 */
#include "metatags/Presets.h"

#include "base/ByteText.h"

namespace keyloom::metatags {

namespace {

// Entries for first, first + step, .. last, each in the signed number form
// (leading space) followed by `suffix`.
std::vector<std::string> numberEntries(int first, int last, int step, std::string_view suffix)
{
    std::vector<std::string> entries;
    // Both ends are included when the steps reach `last`: 10, 100, 10 gives ten entries. `step`
    // must be positive, or the loop would not end normally.
    for (int n = first; n <= last; n += step)
        entries.push_back(base::signedNumberText(n) + std::string(suffix));
    return entries;
}

} // namespace

const std::vector<std::string>& ratingEntries()
{
    static const std::vector<std::string> entries = {"general", "14 years", "mature", "restricted"};
    return entries;
}

const std::vector<std::string>& robotsEntries()
{
    static const std::vector<std::string> entries = {
        "index", "all", "none", "index,follow", "index,nofollow", "noindex,nofollow", "noindex,follow"};
    return entries;
}

const std::vector<std::string>& distributionEntries()
{
    static const std::vector<std::string> entries = {"global", "local", "iu"};
    return entries;
}

const std::vector<std::string>& revisitAfterEntries()
{
    // The suffix brings its own space, since the number text has only a leading one.
    static const std::vector<std::string> entries = numberEntries(10, 100, 10, " days");
    return entries;
}

const std::vector<std::string>& dayEntries()
{
    // The list does not depend on the month, so a day such as 31 can be picked with any of them.
    static const std::vector<std::string> entries = numberEntries(1, 31, 1, "");
    return entries;
}

const std::vector<std::string>& monthEntries()
{
    static const std::vector<std::string> entries = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
    return entries;
}

const std::vector<std::string>& yearEntries()
{
    static const std::vector<std::string> entries = numberEntries(2001, 2101, 1, "");
    return entries;
}

const std::vector<std::string>& fileExtensionEntries()
{
    static const std::vector<std::string> entries = {".html", ".htm", ".txt"};
    return entries;
}

// " 10 days" becomes "10 days"; the inner space stays.
std::string revisitAfterFieldText(std::string_view listText) { return base::trimSpaces(listText); }

std::string expiryDateText(std::string_view day, std::string_view month, std::string_view year)
{
    // Month names carry no leading space and are used as they are: " 5", "March", " 2001" give "5
    // March 2001". An empty part still leaves its joining space.
    return base::trimSpaces(day) + " " + std::string(month) + " " + base::trimSpaces(year);
}

} // namespace keyloom::metatags
