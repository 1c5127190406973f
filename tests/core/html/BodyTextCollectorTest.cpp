/*
 * Checks the body text collector against a slow reference that applies each replacement to the
 * whole text in turn. Random texts go through both, and fixed examples pin down the results that
 * are easiest to get wrong. Text reaches the collector either through the static finalText or
 * through reset, collect and finish in that order, and both routes must give the same bytes.
 */
#include "html/BodyTextCollector.h"
#include "base/ByteText.h"

#include <gtest/gtest.h>

#include <random>

namespace keyloom::html {
namespace {

// The final text step done the slow, obvious way: one whole-text replacement
// after another, then collapsing until no double space is left.
std::string stepByStep(std::string text)
{
    using base::replaceAll;
    text = replaceAll(text, "&nbsp;", " ");
    text = replaceAll(text, "&quot;", "\"");
    text = replaceAll(text, "&gt;", ">");
    text = replaceAll(text, "&lt;", "<");
    // This has to come after the other entities: "&amp;lt;" becomes "&lt;" and stays so, whereas
    // an earlier turn would let the "&lt;" step make it "<".
    text = replaceAll(text, "&amp;", "&");
    text = replaceAll(text, "\r\n", " ");
    // Replacing each pair once turns five spaces into three, then two, then one, hence the loop.
    while (text.find("  ") != std::string::npos)
        text = replaceAll(text, "  ", " ");
    return text;
}

TEST(BodyTextCollectorTest, OnePassEqualsTheStepsOneAfterAnother)
{
    const std::string pieces[] = {"&", "amp;", "nbsp;", "quot;", "gt;",  "lt;", "l",    "t",     ";",
                                  " ", "  ",   "\r",    "\n",    "\r\n", "x",   "&amp", "NBSP;", "\0"};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += pieces[pick(random)];
        ASSERT_EQ(BodyTextCollector::finalText(text), stepByStep(text)) << text;
    }
}

// Long texts, so that runs of plain bytes, marks at every offset and the
// shrinking in place all occur; once through the static step and once through
// collecting and finishing.
TEST(BodyTextCollectorTest, FinishingInPlaceEqualsTheStepsOneAfterAnother)
{
    const std::string pieces[] = {
        "&nbsp;", "&amp;",  "&lt;", "&", " ", "  ", "\r\n", "\r", "\n", "word", "a longer run of plain text",
        "x",      "&quot;", "&gt;", "\t"};
    std::mt19937 random(77);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 60);
    // The collector and the output string live through all rounds, so text left over from one
    // round would show up in the next.
    BodyTextCollector body;
    std::string out;
    for (int round = 0; round < 500; ++round) {
        std::string text;
        // Texts can outgrow either figure, since 60 pieces of up to 26 bytes are possible; the
        // result must not depend on it.
        body.reset(round % 3 == 0 ? 0 : 64);
        for (int i = count(random); i > 0; --i) {
            const std::string& piece = pieces[pick(random)];
            text += piece;
            body.collect(piece);
        }
        const std::string expected = stepByStep(text);
        ASSERT_EQ(BodyTextCollector::finalText(text), expected) << text;
        body.finish(out);
        ASSERT_EQ(out, expected) << text;
        ASSERT_EQ(body.collected(), "");
    }
}

TEST(BodyTextCollectorTest, EntityOrderAndLineBreaks)
{
    EXPECT_EQ(BodyTextCollector::finalText("&amp;lt;"), "&lt;");
    EXPECT_EQ(BodyTextCollector::finalText("&amp;nbsp;"), "&nbsp;");
    EXPECT_EQ(BodyTextCollector::finalText("&Amp; &NBSP;"), "&Amp; &NBSP;");
    EXPECT_EQ(BodyTextCollector::finalText("one\r\ntwo"), "one two");
    // The "\r\n" turns into a third space before collapsing, while the bare line feeds stay.
    EXPECT_EQ(BodyTextCollector::finalText("a \r\n b\n\nc"), "a b\n\nc");
    EXPECT_EQ(BodyTextCollector::finalText("&nbsp;&nbsp;x     y"), " x y");
}

TEST(BodyTextCollectorTest, PiecesFollowEachOtherWithoutSeparator)
{
    BodyTextCollector body;
    body.reset(10);
    EXPECT_EQ(body.nextPiecePosition(), 0);
    body.collect("ab");
    body.collect("");
    body.collect("c ");
    EXPECT_EQ(body.collected(), "abc ");
    EXPECT_EQ(body.nextPiecePosition(), 4);
    // Starting again drops the four bytes collected so far, and finishing replaces "old" instead
    // of appending to it.
    body.reset(0);
    std::string out = "old";
    body.finish(out);
    EXPECT_EQ(out, "");
}

} // namespace
} // namespace keyloom::html
