/*
 * Writes head fields as "name:value" lines and reads such lines back into a HeadFields. Both
 * directions touch only marked fields and share one pair of escape constants, so a comma that was
 * written out comes back as a comma. Reading cuts the bytes at line breaks and hands each piece to
 * one helper, which drops lines it cannot match to a field. Preset choices are served from here as
 * well, by field index.
 */
#include "headtags/HeadTagList.h"

#include "base/ByteText.h"

namespace keyloom::headtags {

namespace {

constexpr std::string_view kComma = ",";
constexpr std::string_view kEscapedComma = "&coma&";

void applyLine(std::string_view line, HeadFields& fields)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return;
    const std::string_view name = line.substr(0, colon);
    const int field = headFieldIndex(name);
    // only the list spelling: "og:title:x" splits as "og" and is no field
    if (field < 0 || headFieldInfo()[static_cast<std::size_t>(field)].listName != name)
        return;
    const auto slot = static_cast<std::size_t>(field);
    if (fields.marked[slot])
        fields.setFieldText(slot, base::replaceAll(line.substr(colon + 1), kEscapedComma, kComma));
}

} // namespace

std::string formatHeadTagList(const HeadFields& fields)
{
    std::string file;
    for (std::size_t i = 0; i < kHeadFieldCount; ++i) {
        if (!fields.marked[i])
            continue;
        const std::string value = base::trimSpaces(fields.text[i]);
        if (value.empty())
            continue;
        file += std::string(headFieldInfo()[i].listName) + ":" + base::replaceAll(value, kComma, kEscapedComma);
        file += base::kCrLf;
    }
    return file;
}

void applyHeadTagList(std::string_view fileBytes, HeadFields& fields)
{
    std::size_t start = 0;
    while (start < fileBytes.size()) {
        std::size_t end = fileBytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = fileBytes.size();
        applyLine(fileBytes.substr(start, end - start), fields);
        // CR LF counts as one break, and a lone CR or LF ends a line too. When no break is left,
        // end is the size and start moves one past it, which ends the loop.
        const bool crLf = end + 1 < fileBytes.size() && fileBytes[end] == '\r' && fileBytes[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

const std::vector<std::string>& headFieldPresets(std::size_t field)
{
    static const std::vector<std::string> none;
    static const std::vector<std::string> cards = {"summary", "summary_large_image", "app", "player"};
    static const std::vector<std::string> viewports = {"width=device-width, initial-scale=1"};
    static const std::vector<std::string> languages = {"en", "en-US", "en-GB", "de", "fr", "es", "it", "pt", "pt-BR",
                                                       "nl", "sv",    "pl",    "ru", "ja", "zh", "ko", "ar"};
    static const std::vector<std::string> charsets = {"utf-8"};
    // at() throws std::out_of_range for an index of 14 or more. The lists are function statics, so
    // the returned references stay valid.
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
