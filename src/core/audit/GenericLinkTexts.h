#pragma once

#include <string_view>

namespace keyloom::audit {

// Whether a link's text says nothing of where the link leads ("click here",
// "weiterlesen", "lire la suite"...), compared as the audit's folded words.
// The texts of the page's language (the primary subtag of `pageLanguage`) and
// of English are asked; when the page names none of the languages the filter
// dictionaries cover, the texts of all of them are. A word that is generic in
// one language may mean something in another ("hier" is "yesterday" in
// French, "mer" the sea), so a known language narrows the lists.
bool isGenericLinkText(std::string_view text, std::string_view pageLanguage);

} // namespace keyloom::audit
