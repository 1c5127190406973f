#include "base/ByteText.h"

namespace keyloom::base {

std::string trimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Empty or all-space text ends here, so the search from the end below must find a byte.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string_view trimWhiteSpace(std::string_view text)
{
    constexpr std::string_view kWhiteSpace = " \t\r\n\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// 'B' (66) becomes 'b' (98); bytes outside A-Z, including those of UTF-8 sequences, come back
// unchanged.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

std::string toLowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = lowerAscii(c);
    return result;
}

std::string toUpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = upperAscii(c);
    return result;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty pattern would match without moving start forward, and the loop would never end.
    if (from.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, start)) {
        result.append(text.substr(start, hit - start));
        result.append(to);
        // Continuing after the hit keeps matches from overlapping: "aaa" with "aa" replaced by "b"
        // gives "ba".
        start = hit + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string collapseSpaces(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // Comparing with the last byte kept shrinks a run of any length in one pass; a leading or
        // trailing run still leaves one space.
        if (c == ' ' && !result.empty() && result.back() == ' ')
            continue;
        result += c;
    }
    return result;
}

std::string signedNumberText(std::int64_t value)
{
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

} // namespace keyloom::base
