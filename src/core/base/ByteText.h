#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Small byte-text helpers shared by every subsystem. Text is bytes; case
// conversion touches A-Z and a-z only.
namespace keyloom::base {

// Removes leading and trailing spaces (code 32 only).
std::string trimSpaces(std::string_view text);

// Removes leading and trailing ASCII white space: space, tab, CR, LF and form
// feed, as HTTP header values and HTML attribute values are trimmed.
std::string_view trimWhiteSpace(std::string_view text);

char lowerAscii(char c);
char upperAscii(char c);
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);

// Every occurrence of `from` replaced by `to`, left to right, without rescanning
// the replacement.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Two adjacent spaces reduced to one until none remain; other bytes untouched.
std::string collapseSpaces(std::string_view text);

// A number in the signed form used in files and list entries: " 5", " 0", "-1".
std::string signedNumberText(std::int64_t value);

inline constexpr std::string_view kCrLf = "\r\n";

} // namespace keyloom::base
