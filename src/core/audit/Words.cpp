#include "audit/Words.h"

#include "text/UnicodeWords.h"

namespace keyloom::audit {

namespace {

// Every ASCII character but letters and digits ends a word.
std::string asciiDelimiters()
{
    std::string delimiters;
    for (int c = 1; c < 128; ++c)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            delimiters += static_cast<char>(c);
    return delimiters;
}

} // namespace

const text::UnicodeWordCutter& auditWordCutter()
{
    thread_local const text::UnicodeWordCutter cutter(asciiDelimiters(), true);
    return cutter;
}

std::vector<std::string> cutWords(std::string_view utf8)
{
    std::vector<std::string> words;
    auditWordCutter().forEachWord(utf8, [&](std::string_view word, bool) { words.emplace_back(word); });
    return words;
}

} // namespace keyloom::audit
