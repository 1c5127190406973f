#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::headtags {

// The preset drop-downs: twitter:card, viewport, lang and charset; empty for
// the other fields.
const std::vector<std::string>& headFieldPresets(std::size_t field);

} // namespace keyloom::headtags
