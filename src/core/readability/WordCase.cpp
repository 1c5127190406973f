/*
 * Lower-cases words by a locale's rules, with a quicker byte-wise path for ASCII words that the
 * constructor enables after a trial conversion of the alphabet.
 */
#include "readability/WordCase.h"

#include "base/ByteText.h"

#include <algorithm>

namespace keyloom::readability {

WordCase::WordCase(const icu::Locale& locale) : m_locale(locale)
{
    std::string lower;
    icu::UnicodeString("ABCDEFGHIJKLMNOPQRSTUVWXYZ").toLower(m_locale).toUTF8String(lower);
    m_plainAscii = lower == "abcdefghijklmnopqrstuvwxyz";
}

std::string WordCase::lower(std::string_view word) const
{
    if (m_plainAscii && isAscii(word))
        return base::toLowerAscii(word);
    return lower(icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), static_cast<int32_t>(word.size()))));
}

std::string WordCase::lower(icu::UnicodeString word) const
{
    std::string lower;
    word.toLower(m_locale).toUTF8String(lower);
    return lower;
}

bool WordCase::isAscii(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace keyloom::readability
