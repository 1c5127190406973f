#include "words/DistinctWords.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace keyloom::words {
namespace {

// Words of 0 to 20 bytes that share long prefixes, differ only in their last
// byte or only in a byte past the eighth, contain zero bytes, and are many
// enough to make the table grow several times.
std::vector<std::string> trickyWords()
{
    std::vector<std::string> words = {"", std::string(1, '\0'), std::string(2, '\0'), "a", "ab", "abc"};
    for (std::size_t length = 1; length <= 20; ++length) {
        for (int variant = 0; variant < 300; ++variant) {
            std::string word(length, 'w');
            word[length - 1] = static_cast<char>('a' + variant % 26);
            word[(variant / 26) % length] = static_cast<char>(0x80 + variant / 26);
            words.push_back(word);
        }
    }
    return words;
}

TEST(DistinctWordsTest, NumbersInOrderOfFirstSightAndFindsEveryWordAgain)
{
    const std::vector<std::string> words = trickyWords();
    std::map<std::string, std::int64_t> expected;
    DistinctWords distinct;
    for (const std::string& word : words) {
        const auto [it, isNew] = expected.try_emplace(word, static_cast<std::int64_t>(expected.size()));
        const DistinctWords::Lookup found = distinct.add(word);
        ASSERT_EQ(found.added, isNew) << word;
        ASSERT_EQ(found.number, it->second) << word;
    }
    ASSERT_EQ(distinct.size(), static_cast<std::int64_t>(expected.size()));
    for (const auto& [word, number] : expected) {
        EXPECT_EQ(distinct.word(number), word);
        const DistinctWords::Lookup again = distinct.add(word);
        EXPECT_FALSE(again.added);
        EXPECT_EQ(again.number, number);
    }
    distinct.clear();
    EXPECT_EQ(distinct.size(), 0);
    EXPECT_TRUE(distinct.add("ab").added);
}

} // namespace
} // namespace keyloom::words
