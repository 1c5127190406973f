/*
 * Pins down how readEntries splits a text at commas, CR, LF and CR LF. A table of named cases goes
 * through one parameterized test that compares the whole result. Each case's name becomes part of
 * a test name, so it must be unique and hold nothing but letters, digits or underscores.
 */
#include "words/EntryReader.h"

#include <gtest/gtest.h>

namespace keyloom::words {
namespace {

using Entries = std::vector<std::string>;

struct EntryCase {
    const char* name;
    std::string text;
    Entries entries;
};

class EntryReaderCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryReaderCases, SplitsIntoEntries) { EXPECT_EQ(readEntries(GetParam().text), GetParam().entries); }

// Empty entries are kept, but a final line end opens no further one: "a,,b\r\n\r\n" gives a,
// empty, b, empty. The binary case passes explicit lengths because a plain literal would end at
// its zero byte.
INSTANTIATE_TEST_SUITE_P(
    EntryReader, EntryReaderCases,
    ::testing::Values(EntryCase{"empty", "", {}}, EntryCase{"comma", "the,cat,dog", {"the", "cat", "dog"}},
                      EntryCase{"crlfLines", "the\r\ncat\r\n", {"the", "cat"}},
                      EntryCase{"loneCrAndLf", "the\rcat\ndog", {"the", "cat", "dog"}},
                      EntryCase{"emptyEntriesKept", "a,,b\r\n\r\n", {"a", "", "b", ""}},
                      EntryCase{"leadingBlanksSkippedTrailingKept", "  \tthe  ,cat\t", {"the  ", "cat\t"}},
                      EntryCase{"quoted", "\"a,b\"\r\n\"big deal\"", {"a,b", "big deal"}},
                      EntryCase{"quotedRestDropped", "\"a\" tail,b", {"a", "b"}},
                      EntryCase{"quoteUnclosed", "\"open,text", {"open,text"}},
                      EntryCase{"mixed", "one, two\r\nthree,\"four\"\nfive", {"one", "two", "three", "four", "five"}},
                      EntryCase{"innerQuoteStays", "it\"s,x", {"it\"s", "x"}},
                      EntryCase{"binary", std::string("a\0b,\xff\x01", 6), {std::string("a\0b", 3), "\xff\x01"}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST(EntryReader, LongSingleLineIsOneEntry)
{
    const std::string line(10 * 1024 * 1024, 'w');
    const Entries entries = readEntries(line);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size(), line.size());
}

} // namespace
} // namespace keyloom::words
