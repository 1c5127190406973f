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

std::unique_ptr<text::UnicodeWordCutter> makeAuditWordCutter()
{
    return std::make_unique<text::UnicodeWordCutter>(asciiDelimiters(), true);
}

std::vector<std::string> cutWords(std::string_view utf8)
{
    // One cutter a thread for the many short texts (titles, headings, link texts).
    thread_local const std::unique_ptr<text::UnicodeWordCutter> cutter = makeAuditWordCutter();
    std::vector<std::string> words;
    cutter->forEachWord(utf8, [&](const text::UnicodeWordCutter::Word& word) { words.emplace_back(word.text); });
    return words;
}

} // namespace keyloom::audit
