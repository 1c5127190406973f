/*
 * Finds a page's language in one walk over the opening tags at its start. The first html lang and
 * the first content-language META value are each reduced to a bare subtag. The choice between them
 * waits until the walk ends, so their order in the page does not matter.
 */
#include "keywords/PageLanguage.h"

#include "base/ByteText.h"
#include "html/TagLexer.h"

#include <optional>

namespace keyloom::keywords {

namespace {

// Where the language is named: the head, before the body's text.
constexpr std::size_t kSearchedBytes = 8 * 1024;

// Cuts at the first separator and accepts only two or three letters: "pt-BR" gives "pt", while
// "x-foo" and "english" give an empty string.
std::string primarySubtag(std::string_view written)
{
    std::string value = base::toLowerAscii(base::trimSpaces(written));
    const std::size_t end = value.find_first_of("-_,; ");
    value = value.substr(0, end);
    for (char c : value)
        if (c < 'a' || c > 'z')
            return {};
    return value.size() >= 2 && value.size() <= 3 ? value : std::string();
}

bool isContentLanguage(const html::OpeningTag& meta)
{
    const html::TagAttribute* equiv = meta.attribute("http-equiv");
    return equiv != nullptr && base::toLowerAscii(base::trimSpaces(equiv->rawValue)) == "content-language";
}

} // namespace

std::string pageLanguage(std::string_view pageBytes)
{
    std::optional<std::string> htmlLang;
    std::optional<std::string> contentLanguage;
    html::forEachOpeningTag(pageBytes.substr(0, kSearchedBytes), [&](const html::OpeningTag& tag) {
        if (tag.name == "body")
            return false;
        const html::TagAttribute* lang = tag.name == "html" ? tag.attribute("lang") : nullptr;
        if (lang != nullptr && !htmlLang)
            htmlLang = primarySubtag(lang->rawValue);
        const html::TagAttribute* content = tag.name == "meta" ? tag.attribute("content") : nullptr;
        if (content != nullptr && !contentLanguage && isContentLanguage(tag))
            contentLanguage = primarySubtag(content->rawValue);
        return !htmlLang || !contentLanguage;
    });
    // An html lang that was present but unusable is held as an empty string, so the META value
    // still gets its chance.
    if (htmlLang && !htmlLang->empty())
        return *htmlLang;
    return contentLanguage.value_or("");
}

} // namespace keyloom::keywords
