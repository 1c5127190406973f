#include "words/WordPool.h"

#include "base/ByteText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace keyloom::words {
namespace {

// Words of 0 to 20 bytes that share long prefixes, differ only in their last
// byte or only in a byte past the eighth, contain zero bytes, pack to the same
// number at different lengths ("a"/"aaa", "abcd"/"abcdabcd"), and are many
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

TEST(WordPoolTest, OneIdPerDistinctWordInOrderOfFirstSight)
{
    std::vector<std::string> words = trickyWords();
    const std::size_t distinctCount = words.size();
    for (std::size_t i = 0; i < distinctCount; i += 3)
        words.push_back(words[i]);

    std::map<std::string, std::int64_t> expected;
    WordPool pool;
    for (const std::string& word : words) {
        const auto [it, isNew] = expected.try_emplace(word, static_cast<std::int64_t>(expected.size()));
        const WordPool::Interned interned = pool.intern(word);
        ASSERT_EQ(interned.added, isNew) << word;
        ASSERT_EQ(interned.id, it->second) << word;
    }
    ASSERT_EQ(pool.size(), static_cast<std::int64_t>(expected.size()));
    for (const auto& [word, id] : expected) {
        EXPECT_EQ(pool.word(id), word);
        EXPECT_EQ(pool.upperWord(id), base::toUpperAscii(word));
    }
    pool.clear();
    EXPECT_EQ(pool.size(), 0);
    EXPECT_TRUE(pool.intern("ab").added);
}

} // namespace
} // namespace keyloom::words
