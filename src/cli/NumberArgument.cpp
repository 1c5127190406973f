/*
 * Builds a CLI11 validator that parses the argument as a 64-bit decimal number and returns an
 * empty string to accept it or a message to refuse it.
 */
#include "NumberArgument.h"

#include <charconv>
#include <string>

namespace keyloom::cli {

CLI::Validator wholeNumber(std::int64_t low, std::optional<std::int64_t> high)
{
    const std::string range =
        high ? "from " + std::to_string(low) + " to " + std::to_string(*high) : std::to_string(low) + " or more";
    return CLI::Validator(
        [low, high, range](std::string& text) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Parsing must use up the whole text, so "12x" is refused; a number too large for 64
            // bits sets `error`.
            const bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
            if (whole && value >= low && (!high || value <= *high))
                return std::string();
            return "takes a whole number " + range + ", not " + (text.empty() ? "an empty value" : text);
        },
        "", "");
}

} // namespace keyloom::cli
