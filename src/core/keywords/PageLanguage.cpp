/*
 * Finds a page's language by trying three patterns in order on the lower-cased start of the page.
 * Each captured value is cut to its primary subtag, and one that fails the check there counts as
 * not found, so the next pattern gets its turn.
 */
#include "keywords/PageLanguage.h"

#include "base/ByteText.h"

#include <regex>

namespace keyloom::keywords {

namespace {

// Where the language is named: the head, before the body's text.
constexpr std::size_t kSearchedBytes = 8 * 1024;

std::string primarySubtag(std::string value)
{
    value = base::toLowerAscii(base::trimSpaces(value));
    // Without a separator, end is npos and the whole value stays. "en-us" gives "en", while
    // "x-default" gives "x", which the length check below turns into an empty result.
    const std::size_t end = value.find_first_of("-_,; ");
    value = value.substr(0, end);
    for (char c : value)
        if (c < 'a' || c > 'z')
            return {};
    return value.size() >= 2 && value.size() <= 3 ? value : std::string();
}

std::string firstMatch(const std::string& text, const std::regex& pattern)
{
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        return {};
    // The groups are the double-quoted, single-quoted and bare forms of the value; at most one
    // takes part in a match.
    for (std::size_t i = 1; i < match.size(); ++i)
        if (match[i].matched)
            return primarySubtag(match[i].str());
    return {};
}

} // namespace

std::string pageLanguage(std::string_view pageBytes)
{
    const std::string head = base::toLowerAscii(pageBytes.substr(0, kSearchedBytes));
    static const std::regex htmlLang(R"re(<html[^>]*\slang\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re");
    static const std::regex contentLanguage(
        R"re(<meta[^>]*http-equiv\s*=\s*["']?content-language["']?[^>]*content\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re");
    static const std::regex contentFirst(
        R"re(<meta[^>]*content\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))[^>]*http-equiv\s*=\s*["']?content-language)re");
    std::string language = firstMatch(head, htmlLang);
    if (language.empty())
        language = firstMatch(head, contentLanguage);
    if (language.empty())
        language = firstMatch(head, contentFirst);
    return language;
}

} // namespace keyloom::keywords
