/*
 * Holds FilterLookup to one rule: a word is found exactly when the lookup text contains it with a
 * space on either side. That text joins the words with single spaces, so parts of a phrase and
 * runs across neighbouring words count as found too. The tests compare the lookup's answers with a
 * plain string search of that text.
 */
#include "words/FilterLookup.h"

#include <gtest/gtest.h>

namespace keyloom::words {
namespace {

// What a search of the lookup text for " x " answers: the behaviour the hash
// index must reproduce.
bool searchedInText(const FilterLookup& lookup, const std::string& x)
{
    return lookup.lookupText().find(" " + x + " ") != std::string::npos;
}

TEST(FilterLookup, LookupTextIsSpaceThenEveryWordAndASpace)
{
    EXPECT_EQ(FilterLookup({"a", "an", "the"}).lookupText(), " a an the ");
    EXPECT_EQ(FilterLookup(std::vector<std::string>{}).lookupText(), " ");
    EXPECT_EQ(FilterLookup().lookupText(), " ");
}

TEST(FilterLookup, AnswersAsASearchOfTheLookupTextDoes)
{
    // "deal the" spans two entries and is found, while "an the" is not, as "big deal" lies
    // between. The padded word puts three spaces in a row, so even " " is found.
    const FilterLookup lookup({"a", "an", "big deal", "the", "x\ty", "  padded", "double  space"});
    for (const std::string x : {"a",  "an",     "the",    "big",   "deal",          "big deal", "x\ty",
                                "x",  "padded", "double", "space", "double  space", "",         " ",
                                "he", "th",     "an the", "a an",  "deal the",      "bigdeal",  "ann"}) {
        EXPECT_EQ(lookup.containsText(x), searchedInText(lookup, x)) << '"' << x << '"';
        EXPECT_EQ(lookup.containsWord(x), searchedInText(lookup, x)) << '"' << x << '"';
    }
}

TEST(FilterLookup, EmptyWordFoundOnlyWhereTwoSpacesMeet)
{
    EXPECT_FALSE(FilterLookup({"a", "b"}).containsWord(""));
    // The empty word between a and b gives " a  b ", whose two adjacent spaces are the match.
    EXPECT_TRUE(FilterLookup({"a", "", "b"}).containsWord(""));
    EXPECT_FALSE(FilterLookup().containsWord(""));
    EXPECT_FALSE(FilterLookup().containsText("a b"));
}

TEST(FilterLookup, SearchIsExactAndCaseSensitive)
{
    const FilterLookup lookup({"the"});
    EXPECT_TRUE(lookup.containsWord("the"));
    EXPECT_FALSE(lookup.containsWord("The"));
    EXPECT_FALSE(lookup.containsWord("thee"));
}

TEST(FilterLookup, CopiesShareTheSameAnswers)
{
    FilterLookup copy;
    {
        const FilterLookup original({"cat"});
        // The original is destroyed at the end of this block, so the copy must keep the words
        // alive by itself.
        copy = original;
    }
    EXPECT_TRUE(copy.containsWord("cat"));
    EXPECT_EQ(copy.lookupText(), " cat ");
}

} // namespace
} // namespace keyloom::words
