/*
 * Picks a field's presets by its tag name in the field table, not by its position, so reordering
 * that table needs no change here.
 */
#include "headtags/HeadTagList.h"

#include "headtags/HeadTagNames.h"

namespace keyloom::headtags {

// The returned reference is to a static list, so it stays good after the call. An index past the
// last field throws std::out_of_range.
const std::vector<std::string>& headFieldPresets(std::size_t field)
{
    static const std::vector<std::string> none;
    static const std::vector<std::string> cards = {"summary", "summary_large_image", "app", "player"};
    static const std::vector<std::string> viewports = {"width=device-width, initial-scale=1"};
    static const std::vector<std::string> languages = {"en", "en-US", "en-GB", "de", "fr", "es", "it", "pt", "pt-BR",
                                                       "nl", "sv",    "pl",    "ru", "ja", "zh", "ko", "ar"};
    static const std::vector<std::string> charsets = {"utf-8"};
    const std::string_view name = headFieldInfo().at(field).name;
    if (name == "twitter:card")
        return cards;
    if (name == "viewport")
        return viewports;
    if (name == "lang")
        return languages;
    if (name == "charset")
        return charsets;
    return none;
}

} // namespace keyloom::headtags
