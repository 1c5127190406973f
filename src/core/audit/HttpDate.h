#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace keyloom::audit {

// Seconds since 1970-01-01 00:00 UTC of a date as HTTP writes it, "Thu, 01 Dec 1994
// 16:00:00 GMT" (the day name and the time may be left out; "GMT", "UTC" or
// nothing after it). Nothing when the text is not such a date.
std::optional<std::int64_t> parseHttpDate(std::string_view text);

} // namespace keyloom::audit
