/*
 * Turns a written date into seconds since 1970 by cutting the text into lower-case words and
 * reading them from left to right. An index moves past an optional day name, then day, month and
 * year, then an optional time and an optional zone. A word that does not fit its place, or one
 * left over at the end, makes the whole text no date. The calendar work is left to std::chrono.
 */
#include "audit/HttpDate.h"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <string>
#include <vector>

namespace keyloom::audit {

namespace {

// Runs of separators yield no empty words, so "Thu, 01 Dec" gives "thu", "01", "dec". The hyphen
// is no separator: "06-Nov-94" stays one word and later fails as a day number.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> result;
    std::string current;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!current.empty())
                result.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!current.empty())
        result.push_back(current);
    return result;
}

// The whole word must be a number: "12th", an empty word and a value too large for int all give
// nothing.
std::optional<int> number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Expects lower case, which words() provides, and looks at the first three letters only, so
// "december" is read like "dec".
std::optional<unsigned> monthNumber(std::string_view name)
{
    constexpr std::array<std::string_view, 12> months{"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};
    for (unsigned i = 0; i < months.size(); ++i)
        if (name.substr(0, 3) == months[i])
            return i + 1;
    return std::nullopt;
}

bool isDayName(std::string_view word)
{
    for (std::string_view day : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"})
        if (word.substr(0, 3) == day)
            return true;
    return false;
}

} // namespace

std::optional<std::int64_t> parseHttpDate(std::string_view text)
{
    // Only the first 200 bytes are read, which bounds the work on an overlong attribute.
    std::vector<std::string> w = words(text.substr(0, 200));
    std::size_t i = !w.empty() && isDayName(w[0]) ? 1 : 0;
    if (w.size() < i + 3)
        return std::nullopt;
    const auto day = number(w[i]);
    const auto month = monthNumber(w[i + 1]);
    const auto year = number(w[i + 2]);
    if (!day || !month || !year || *year < 1000 || *year > 9999)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Refuses dates the calendar lacks, such as 30 Feb, or 29 Feb outside a leap year.
    if (!date.ok())
        return std::nullopt;
    // For 1 Dec 1994 this is 9100 days, or 786240000 seconds; a time of 16:00:00 adds 57600 and
    // gives 786297600.
    std::int64_t seconds = std::chrono::sys_days(date).time_since_epoch().count() * std::int64_t{86400};
    i += 3;
    if (i < w.size() && w[i].find(':') != std::string::npos) {
        const std::string& time = w[i];
        int h = 0, m = 0, s = 0;
        // With eight characters and both colons in place, the three substr calls below stay within
        // the word. A short form such as "9:05:00" is refused.
        if (time.size() != 8 || time[2] != ':' || time[5] != ':')
            return std::nullopt;
        const auto hh = number(std::string_view(time).substr(0, 2));
        const auto mm = number(std::string_view(time).substr(3, 2));
        const auto ss = number(std::string_view(time).substr(6, 2));
        // A second of 60 is let through for leap seconds and counts as the first second of the
        // next minute.
        if (!hh || !mm || !ss || *hh > 23 || *mm > 59 || *ss > 60)
            return std::nullopt;
        h = *hh, m = *mm, s = *ss;
        seconds += h * 3600 + m * 60 + s;
        ++i;
    }
    if (i < w.size() && w[i] != "gmt" && w[i] != "utc")
        return std::nullopt;
    // At most the zone word may still be unread here; anything after it voids the date.
    return i + 1 >= w.size() ? std::optional<std::int64_t>(seconds) : std::nullopt;
}

} // namespace keyloom::audit
