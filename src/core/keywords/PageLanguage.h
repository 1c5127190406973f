#pragma once

#include <string>
#include <string_view>

namespace keyloom::keywords {

// The primary language subtag of the page, lower case ("pt" for lang="pt-BR"):
// from <html lang>, else from a META content-language value; empty when the
// page names none.
std::string pageLanguage(std::string_view pageBytes);

} // namespace keyloom::keywords
