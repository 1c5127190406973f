#include "words/WordList.h"

#include "words/TextUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace keyloom::words {
namespace {

// Every byte value at every offset of an eight-byte group, so the eight-at-a-time
// upper-casing meets each letter boundary (@ A Z [ ` a z {) and the high bytes.
TEST(WordListTest, UpperCopyMatchesAsciiUpperCaseForEveryByte)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    std::string source;
    for (std::size_t shift = 0; shift < 8; ++shift)
        source += std::string(shift, 'q') + all;
    WordList list;
    list.appendAll(source, [&](WordList::Adder& adder) {
        for (std::size_t shift = 0, start = 0; shift < 8; start += shift + all.size(), ++shift)
            adder.add(std::string_view(source).substr(start, shift + all.size()));
    });
    list.append("tail words");
    ASSERT_EQ(list.size(), 9);
    for (std::int64_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.upperWord(i), toUpperAscii(list.word(i))) << i;
}

TEST(WordListTest, LowerCaseAddAndOutOfRangeEntries)
{
    const std::string source = "MiXeD\xC4 Kept";
    WordList list;
    list.appendAll(source, [&](WordList::Adder& adder) {
        EXPECT_EQ(adder.addLowerCase(std::string_view(source).substr(0, 6)), "mixed\xC4");
        EXPECT_EQ(adder.add(std::string_view(source).substr(7)), "Kept");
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
    EXPECT_THROW(list.appendAll("", [](WordList::Adder& adder) {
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

// Short words copied in one fixed-size piece, near the end of their source
// (where the fixed piece would not fit) and from the list itself.
TEST(WordListTest, PiecesOfTheSourceAtEveryOffsetAndLength)
{
    const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<std::string> expected;
    WordList list;
    list.appendAll(source, [&](WordList::Adder& adder) {
        for (std::size_t start = 0; start < source.size(); ++start) {
            for (std::size_t length = 1; start + length <= source.size() && length <= 20; length += 3) {
                expected.push_back(source.substr(start, length));
                adder.add(std::string_view(source).substr(start, length));
            }
        }
    });
    for (int i = 0; i < 2000; ++i) {
        expected.push_back(expected[static_cast<std::size_t>(i)]);
        list.append(list.word(i));
    }
    ASSERT_EQ(list.size(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(list.word(static_cast<std::int64_t>(i)), expected[i]) << i;
        ASSERT_EQ(list.upperWord(static_cast<std::int64_t>(i)), toUpperAscii(expected[i])) << i;
    }
}

} // namespace
} // namespace keyloom::words
