#pragma once

#include "headtags/HeadFields.h"

#include <string>
#include <string_view>
#include <vector>

// The head fields in tag list files, beside the classic lines: "og_title:..."
// and so on, with the same "&coma&" escaping. A file without such lines, as
// older versions wrote them, sets no head field; older versions skip the new
// lines as names they do not know.
namespace keyloom::headtags {

// Lines for the marked head fields whose trimmed text is not empty.
std::string formatHeadTagList(const HeadFields& fields);

// Sets each marked head field the file names (the last line of a name wins).
void applyHeadTagList(std::string_view fileBytes, HeadFields& fields);

// The preset drop-downs: twitter:card, viewport, lang and charset; empty for
// the other fields.
const std::vector<std::string>& headFieldPresets(std::size_t field);

} // namespace keyloom::headtags
