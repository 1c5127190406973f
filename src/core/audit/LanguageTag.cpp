/*
 * Tests the form of language tags without looking up whether a code is registered. Both public
 * checks split the text at its hyphens and move one index over the parts in a fixed order, where
 * each optional kind takes its parts or leaves them; the tag is good when nothing is left over.
 * isHreflangValue allows less than isWellFormedLanguageTag.
 */
#include "audit/LanguageTag.h"

#include <algorithm>
#include <string>
#include <vector>

namespace keyloom::audit {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text, so callers test the length as well.
bool allOf(std::string_view s, bool (*test)(char)) { return std::all_of(s.begin(), s.end(), test); }

bool isAlnum(char c) { return isAlpha(c) || isDigit(c); }

std::vector<std::string_view> subtags(std::string_view tag)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = tag.find('-', start);
        // On the last part dash is npos, and substr cuts the huge count to what is left. An empty
        // tag gives one empty part, so parts[0] exists.
        parts.push_back(tag.substr(start, dash - start));
        if (dash == std::string_view::npos)
            return parts;
        start = dash + 1;
    }
}

// "x-" then one or more subtags of 1-8 letters or digits.
bool privateUseFrom(const std::vector<std::string_view>& parts, std::size_t i)
{
    if (i + 1 >= parts.size())
        return false;
    for (std::size_t j = i + 1; j < parts.size(); ++j)
        if (parts[j].empty() || parts[j].size() > 8 || !allOf(parts[j], isAlnum))
            return false;
    return true;
}

} // namespace

bool isWellFormedLanguageTag(std::string_view tag)
{
    if (tag.empty() || tag.size() > 100)
        return false;
    const std::vector<std::string_view> parts = subtags(tag);
    for (std::string_view part : parts)
        if (part.empty() || part.size() > 8 || !allOf(part, isAlnum))
            return false;
    if (parts[0] == "x" || parts[0] == "X")
        return privateUseFrom(parts, 0);

    const std::string_view language = parts[0];
    if (language.size() < 2 || language.size() == 4 || !allOf(language, isAlpha))
        return false;
    std::size_t i = 1;
    // up to three extended language subtags of 3 letters after a 2-3 letter language
    for (int extlang = 0;
         extlang < 3 && language.size() <= 3 && i < parts.size() && parts[i].size() == 3 && allOf(parts[i], isAlpha);
         ++extlang)
        ++i;
    if (i < parts.size() && parts[i].size() == 4 && allOf(parts[i], isAlpha))
        ++i; // script
    if (i < parts.size() &&
        ((parts[i].size() == 2 && allOf(parts[i], isAlpha)) || (parts[i].size() == 3 && allOf(parts[i], isDigit))))
        ++i; // region
    // "1996" begins with a digit and is a variant; "Latn" is not, so after a region, as in
    // "en-GB-Latn", the index stops at 2 of 3 and the tag is refused.
    while (i < parts.size() && (parts[i].size() >= 5 || (parts[i].size() == 4 && isDigit(parts[i][0]))))
        ++i; // variants
    // In "de-DE-u-co-phonebk" i stands at 2, the "u", and j runs over "co" and "phonebk" to 5, the
    // end.
    while (i < parts.size() && parts[i].size() == 1 && parts[i] != "x" && parts[i] != "X") {
        std::size_t j = i + 1;
        while (j < parts.size() && parts[j].size() >= 2)
            ++j;
        if (j == i + 1)
            return false; // an extension singleton needs at least one subtag
        i = j;
    }
    if (i < parts.size() && (parts[i] == "x" || parts[i] == "X"))
        return privateUseFrom(parts, i);
    return i == parts.size();
}

bool isHreflangValue(std::string_view value)
{
    // This must come before the language test below, which refuses "x" as too short.
    if (value.size() == 9 && (value[0] == 'x' || value[0] == 'X') && isWellFormedLanguageTag(value)) {
        std::string lower(value);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return lower == "x-default";
    }
    const std::vector<std::string_view> parts = subtags(value);
    if (parts.size() > 3 || parts[0].size() < 2 || parts[0].size() > 3 || !allOf(parts[0], isAlpha))
        return false;
    std::size_t i = 1;
    if (i < parts.size() && parts[i].size() == 4 && allOf(parts[i], isAlpha))
        ++i; // script
    if (i < parts.size() &&
        ((parts[i].size() == 2 && allOf(parts[i], isAlpha)) || (parts[i].size() == 3 && allOf(parts[i], isDigit))))
        ++i; // region
    // "zh-Hant-TW" takes script and region and reaches 3; "en-US-GB" stops at 2 of 3 and is
    // refused.
    return i == parts.size();
}

} // namespace keyloom::audit
