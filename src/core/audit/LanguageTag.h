#pragma once

#include <string_view>

namespace keyloom::audit {

// Whether text is a well-formed language tag: a language of 2-3 letters (or 4-8),
// then optional script (4 letters), region (2 letters or 3 digits), variants,
// extensions and a private-use part, separated by "-"; or a private-use tag alone
// ("x-..."). Letter case does not matter. "en", "pt-BR", "zh-Hant-TW", "de-CH-1996".
bool isWellFormedLanguageTag(std::string_view tag);

// Whether text is a language as an alternate's hreflang names it: a language of
// 2-3 letters, optionally a script (4 letters) and a region (2 letters or 3
// digits); or "x-default". "de", "en-GB", "zh-Hant-TW", "es-419".
bool isHreflangValue(std::string_view value);

} // namespace keyloom::audit
