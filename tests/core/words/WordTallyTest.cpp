#include "words/WordTally.h"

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
    std::vector<std::string> words = {"", std::string(1, '\0'), std::string(2, '\0'), "a", "aaa", "abcd", "abcdabcd"};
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

TEST(WordTallyTest, OneTallyPerDistinctWordInOrderOfFirstSight)
{
    std::vector<std::string> words = trickyWords();
    const std::size_t distinctCount = words.size();
    for (std::size_t i = 0; i < distinctCount; i += 3)
        words.push_back(words[i]);

    std::map<std::string, std::int64_t> expected;
    std::vector<std::string> order;
    WordTally tally;
    for (const std::string& word : words) {
        const bool isNew = expected.count(word) == 0;
        if (isNew)
            order.push_back(word);
        ++expected[word];
        const WordTally::Found found = tally.find(word);
        ASSERT_EQ(found.added, isNew) << word;
        ++found.tally.count;
    }
    ASSERT_EQ(tally.size(), static_cast<std::int64_t>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(tally.word(static_cast<std::int64_t>(i)), order[i]);
        EXPECT_EQ(tally.tally(static_cast<std::int64_t>(i)).count, expected[order[i]]) << order[i];
    }
    tally.clear();
    EXPECT_EQ(tally.size(), 0);
    EXPECT_TRUE(tally.find("ab").added);
}

} // namespace
} // namespace keyloom::words
