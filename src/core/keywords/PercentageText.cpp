/*
 * Turns numbers into short texts by cutting characters, not by rounding. A density becomes a
 * double, then decimal text, and cutPercentage normalises that text before cutting it: zero first,
 * then exponent forms, then a bare leading point. The order matters, since each step must see the
 * text before it is shortened.
 */
#include "keywords/PercentageText.h"

#include "base/ByteText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace keyloom::keywords {

namespace {

constexpr std::size_t kKeptCharacters = 4;

// The leading number of the text; 0 when it does not start with one.
double numericValue(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return 1.0; // too small or too large to hold, but not zero
    return error == std::errc() ? value : 0.0;
}

// "2.5E-05" -> ".000025". Only the first few characters survive the cut, so
// no more zeros are written than can show.
std::string plainFromExponent(std::string_view mantissa, std::string_view exponentDigits)
{
    std::int64_t exponent = 0;
    for (char c : exponentDigits) {
        if (c < '0' || c > '9')
            break;
        // The cap keeps a long run of digits from overflowing; beyond a handful of zeros the exact
        // exponent no longer shows.
        exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1000);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    // The point moves left past the mantissa's one leading digit, so one zero fewer than the
    // exponent is needed: "2.5" with exponent 5 gives four zeros and then "25".
    const std::int64_t zeros = std::clamp<std::int64_t>(exponent - 1, 0, kKeptCharacters);
    return "." + std::string(static_cast<std::size_t>(zeros), '0') + digits;
}

} // namespace

std::string cutPercentage(std::string_view numberText)
{
    std::string text = base::trimSpaces(numberText);
    // Text that does not start with a number also counts as zero here.
    if (numericValue(text) == 0.0)
        text = "0.0000000000";
    const std::size_t exponentAt = text.find("E-");
    if (exponentAt != std::string::npos)
        text = plainFromExponent(std::string_view(text).substr(0, exponentAt),
                                 std::string_view(text).substr(exponentAt + 2));
    if (!text.empty() && text.front() == '.')
        text.insert(text.begin(), '0');
    return text.substr(0, kKeptCharacters);
}

std::string percentageText(double value)
{
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    // to_chars writes a lower-case "e", but cutPercentage looks for "E-".
    std::replace(text.begin(), text.end(), 'e', 'E');
    return cutPercentage(text);
}

std::string densityText(std::int64_t matches, std::int64_t wordCount)
{
    // 1 match in 3 words gives 33.3333333333333, which is cut to "33.3"; testing for zero words
    // first avoids the division by zero.
    const double density = wordCount == 0 ? 0.0 : static_cast<double>(matches) / static_cast<double>(wordCount) * 100.0;
    return percentageText(density);
}

} // namespace keyloom::keywords
