#include "readability/WordCase.h"

#include <algorithm>

namespace keyloom::readability {

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

WordCase::WordCase(const icu::Locale& locale) : m_locale(locale)
{
    std::string lower;
    icu::UnicodeString("ABCDEFGHIJKLMNOPQRSTUVWXYZ").toLower(m_locale).toUTF8String(lower);
    m_plainAscii = lower == "abcdefghijklmnopqrstuvwxyz";
}

std::string WordCase::lower(std::string_view word) const
{
    if (m_plainAscii &&
        std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string lower(word);
        std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
        return lower;
    }
    return lower(icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), static_cast<int32_t>(word.size()))));
}

std::string WordCase::lower(const icu::UnicodeString& word) const
{
    std::string lower;
    icu::UnicodeString(word).toLower(m_locale).toUTF8String(lower);
    return lower;
}

} // namespace keyloom::readability
