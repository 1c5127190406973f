#include "words/WordList.h"

#include "base/ByteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::words {
namespace {

// Every byte value, so upper-casing meets each letter boundary (@ A Z [ ` a z {)
// and the high bytes; repeated words share one pool entry.
TEST(WordListTest, WordsInOrderWithTheirUpperCaseForms)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const std::vector<std::string> words = {"one", all, "One", "one", "", all.substr(60, 70), "one"};
    WordList list;
    for (const std::string& word : words)
        list.append(word);
    ASSERT_EQ(list.size(), static_cast<std::int64_t>(words.size()));
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(list.word(static_cast<std::int64_t>(i)), words[i]) << i;
        EXPECT_EQ(list.upperWord(static_cast<std::int64_t>(i)), base::toUpperAscii(words[i])) << i;
    }
    EXPECT_EQ(list.pool().size(), 5);
    EXPECT_EQ(list.word(-1), "");
    EXPECT_EQ(list.word(list.size()), "");
    EXPECT_EQ(list.upperWord(list.size()), "");

    EXPECT_FALSE(list.appendInterned("One").added);
    EXPECT_TRUE(list.appendInterned("two").added);
    list.clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.pool().size(), 0);
}

} // namespace
} // namespace keyloom::words
