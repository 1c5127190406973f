/*
 * Feeds made-up section positions to checkStructure and expects the message of the first check
 * that fails, or an empty text for a sound outline. The numbers stand for positions in a page,
 * with -1 for a missing tag, so no page has to be loaded or decoded. One table of cases walks
 * through the checks in order, a separate test covers check 17, and the last test pins the wording
 * of the question built from a message.
 */
#include "html/StructureCheck.h"

#include <gtest/gtest.h>

namespace keyloom::html {
namespace {

// Each Section holds the position of the opening tag, then that of the closing one.
struct OutlineCase {
    Section html, head, body;
    const char* message;
};

class OutlineChecks : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineChecks, FirstFailedCheckGivesTheMessage)
{
    const OutlineCase& c = GetParam();
    DocumentCache cache;
    cache.htmlSection = c.html;
    cache.headSection = c.head;
    cache.bodySection = c.body;
    EXPECT_EQ(checkStructure(cache), c.message);
}

constexpr Section kNone{-1, -1};

// Missing or swapped tags are tested first, for html, then head, then body; only then are the
// sections compared with each other. So each case must pass the checks before the one it aims at:
// a head of 10 to 110 is in order by itself and fails because 110 lies past the html end at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineChecks,
    ::testing::Values(
        OutlineCase{{0, 100}, {10, 30}, {40, 90}, ""},
        OutlineCase{kNone, kNone, kNone, "Page Is Missing Opening <HTML> TAG"},
        OutlineCase{{0, -1}, {10, 30}, {40, 90}, "Page Is Missing Closing </HTML> TAG"},
        OutlineCase{{100, 0}, {10, 30}, {40, 90}, "Closing </HTML> TAG is BEFORE the opening <HTML> tag"},
        OutlineCase{{0, 100}, kNone, kNone, "Page Is Missing Opening <HEAD> TAG"},
        OutlineCase{{0, 100}, {10, -1}, {40, 90}, "Page Is Missing Closing </HEAD> TAG"},
        OutlineCase{{0, 100}, {30, 10}, {40, 90}, "Closing </HEAD> TAG is BEFORE the opening <HEAD> tag"},
        OutlineCase{{0, 100}, {10, 30}, kNone, "Page Is Missing Opening <BODY> TAG"},
        OutlineCase{{0, 100}, {10, 30}, {40, -1}, "Page Is Missing Closing </BODY> TAG"},
        OutlineCase{{0, 100}, {10, 30}, {90, 40}, "Closing </BODY> TAG is BEFORE the opening <BODY> tag"},
        OutlineCase{{20, 100},
                    {10, 30},
                    {40, 90},
                    "Header Tags <HEAD> & </HEAD> are NOT allowed BEFORE the opening <HTML> tag"},
        OutlineCase{{0, 100},
                    {10, 110},
                    {40, 90},
                    "Header Tags <HEAD> & </HEAD> are NOT allowed AFTER the closing </HTML> Tag"},
        OutlineCase{
            {20, 100}, {25, 30}, {10, 90}, "BODY Tags <BODY> & </BODY> are NOT allowed BEFORE the opening <HTML> tag"},
        OutlineCase{
            {0, 100}, {10, 30}, {40, 120}, "BODY Tags <BODY> & </BODY> are NOT allowed AFTER the closing </HTML> Tag"},
        OutlineCase{{0, 100}, {10, 50}, {20, 90}, "BODY Tag <BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        OutlineCase{{0, 100}, {10, 95}, {5, 90}, "BODY Tag </BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        OutlineCase{{0, 100}, {20, 95}, {10, 50}, "BODY Tag </BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        OutlineCase{{0, 100}, {50, 60}, {40, 90}, "HEAD Tag <HEAD> NOT allowed Between <BODY> & </BODY> tags"},
        OutlineCase{{0, 100}, {10, 60}, {40, 90}, "BODY Tag <BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        OutlineCase{{0, 100}, {5, 95}, {40, 90}, "BODY Tag <BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        // 16 would hold as well, but 15 comes first
        OutlineCase{{0, 100}, {40, 95}, {10, 50}, "BODY Tag </BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        // the whole head after the whole body, both inside html: sound
        OutlineCase{{0, 100}, {60, 90}, {10, 50}, ""}));

TEST(StructureCheckTest, OnlyCheck17CatchesAHeadThatClosesInsideTheBody)
{
    // head opens before the body opens, so 16 does not hold; it closes inside the body.
    DocumentCache cache;
    // Both sections open at 10, and a tag counts as between two others only when it is strictly
    // inside them, so no earlier check holds. The head closes at 60, between 10 and 90, which
    // leaves check 17.
    cache.htmlSection = {0, 100};
    cache.headSection = {10, 60};
    cache.bodySection = {10, 90};
    EXPECT_EQ(checkStructure(cache), "HEAD Tag </HEAD> NOT allowed Between <BODY> & </BODY> tags");
}

TEST(StructureCheckTest, QuestionWording)
{
    // The second argument chooses between SAVE and REBUILD; the space at the end is part of the
    // text.
    EXPECT_EQ(structureQuestion("Page Is Missing Opening <HTML> TAG", true),
              "WARNING - Page Is Missing Opening <HTML> TAG - IGNORE this ERROR and SAVE ANYWAY ? ");
    EXPECT_EQ(structureQuestion("X", false), "WARNING - X - IGNORE this ERROR and REBUILD ANYWAY ? ");
}

} // namespace
} // namespace keyloom::html
