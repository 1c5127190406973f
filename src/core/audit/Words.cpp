#include "audit/Words.h"

namespace keyloom::audit {

char32_t foldCase(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 && c != 0x17F) {
        const bool evenIsUpper = !((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E));
        if ((c % 2 == 0) == evenIsUpper)
            return c + 1;
    }
    return c;
}

bool isWordCharacter(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c == 0xFFFD || (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7)
        return false;
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0x1F000 && c <= 0x1FAFF) ||
        (c >= 0xE000 && c <= 0xF8FF) || c == 0x37E || c == 0x387 || (c >= 0x55A && c <= 0x55F) || c == 0x589 ||
        (c >= 0x5BE && c <= 0x5C6 && c != 0x5BF) || c == 0x60C || c == 0x61B || c == 0x61F || c == 0x6D4)
        return false;
    return true;
}

void WordCutter::append(char32_t c)
{
    if (c < 0x80) {
        m_word += static_cast<char>(c);
    } else if (c < 0x800) {
        m_word += static_cast<char>(0xC0 | (c >> 6));
        m_word += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        m_word += static_cast<char>(0xE0 | (c >> 12));
        m_word += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        m_word += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        m_word += static_cast<char>(0xF0 | (c >> 18));
        m_word += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        m_word += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        m_word += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::vector<std::string> cutWords(std::string_view utf8)
{
    std::vector<std::string> words;
    WordCutter cutter;
    const auto keep = [&](std::string_view word) { words.emplace_back(word); };
    cutter.feed(utf8, keep);
    cutter.finish(keep);
    return words;
}

} // namespace keyloom::audit
