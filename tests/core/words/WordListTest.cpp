#include "words/WordList.h"

#include "words/TextUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace keyloom::words {
namespace {

// Every byte value at every offset of an eight-byte group, so the eight-at-a-time
// upper-casing meets each letter boundary (@ A Z [ ` a z {) and the high bytes.
TEST(WordListTest, UpperCopyMatchesAsciiUpperCaseForEveryByte)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    WordList list;
    list.appendAll([&](WordList::Adder& adder) {
        for (std::size_t shift = 0; shift < 8; ++shift)
            adder.add(std::string(shift, 'q') + all);
    });
    list.append("tail words");
    ASSERT_EQ(list.size(), 9);
    for (std::int64_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.upperWord(i), toUpperAscii(list.word(i))) << i;
}

TEST(WordListTest, LowerCaseAddAndOutOfRangeEntries)
{
    WordList list;
    list.appendAll([](WordList::Adder& adder) {
        EXPECT_EQ(adder.addLowerCase("MiXeD\xC4"), "mixed\xC4");
        EXPECT_EQ(adder.add("Kept"), "Kept");
    });
    EXPECT_EQ(list.word(0), "mixed\xC4");
    EXPECT_EQ(list.upperWord(0), "MIXED\xC4");
    EXPECT_EQ(list.upperWord(1), "KEPT");
    EXPECT_EQ(list.word(2), "");
    EXPECT_EQ(list.word(-1), "");
}

TEST(WordListTest, FailedAppendLeavesTheListAsItWas)
{
    WordList list;
    list.append("first");
    EXPECT_THROW(list.appendAll([](WordList::Adder& adder) {
        adder.add("second");
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    ASSERT_EQ(list.size(), 1);
    list.append("third");
    EXPECT_EQ(list.word(1), "third");
    EXPECT_EQ(list.upperWord(1), "THIRD");
    EXPECT_EQ(list.upperWord(0), "FIRST");
}

} // namespace
} // namespace keyloom::words
