/*
 * Checks WordCutter against a slow but simple model. walkedWords steps through a text with
 * CharTables::wordAt and works out each word's kind flags byte by byte, while cutWords collects
 * what forEachWord hands out. Random short texts must give the same words, flags and order both
 * ways, under several delimiter sets.
 */
#include "words/WordCutter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace keyloom::words {
namespace {

using Cut = std::vector<std::pair<std::string, std::uint8_t>>;

// The words as wordAt walks them, with their kinds worked out byte by byte.
Cut walkedWords(std::string_view text, const CharTables& chars)
{
    Cut words;
    const auto length = static_cast<std::int64_t>(text.size());
    for (std::int64_t i = 0; i < length;) {
        const std::string_view word = chars.wordAt(text, i);
        if (!word.empty()) {
            std::uint8_t kinds = 0;
            for (const char c : word) {
                const auto byte = static_cast<unsigned char>(c);
                if (!CharTables::isAlpha(byte))
                    kinds |= WordCutter::kNotLetter;
                if (byte >= 'A' && byte <= 'Z')
                    kinds |= WordCutter::kUpperCase;
            }
            words.emplace_back(word, kinds);
        }
        // Steps over the word and the delimiter that ended it: in "ab,c" the index goes from 0 to
        // 3. An empty word still advances by one, so the loop ends.
        i += static_cast<std::int64_t>(word.size()) + 1;
    }
    return words;
}

Cut cutWords(std::string_view text, const CharTables& chars)
{
    Cut words;
    WordCutter(chars).forEachWord(text,
                                  [&](std::string_view word, std::uint8_t kinds) { words.emplace_back(word, kinds); });
    return words;
}

TEST(WordCutterTest, CutsAsGetWordStringWalksWithEveryDelimiterSet)
{
    // The zero byte is appended separately because a string built from a literal stops at the
    // first one.
    const std::string alphabet = std::string("aZq1 ,.-\t\r\n\xe4\xff") + '\0';
    // A fixed seed repeats the same sequence, so a failing text can be reproduced.
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (const std::string_view delimiters :
         {std::string_view("#=<>,.-"), std::string_view("q\xe4"), std::string_view()}) {
        CharTables chars;
        chars.setDelimiters(delimiters);
        for (int round = 0; round < 400; ++round) {
            std::string text;
            for (int i = length(random); i > 0; --i)
                text += alphabet[pick(random)];
            ASSERT_EQ(cutWords(text, chars), walkedWords(text, chars)) << text;
        }
    }
}

} // namespace
} // namespace keyloom::words
