/*
 * Checks the previews of a page's title and description: the length gauge, the cut search result
 * and the social card. The gauge and the cut text are both measured with audit::measureForBand, so
 * the previews must agree with the audit on characters and pixels. The social card takes each of
 * its texts separately from the first source that has one.
 */
#include "headtags/HeadPreviews.h"

#include <gtest/gtest.h>

using namespace keyloom;
using headtags::LengthGauge;

TEST(LengthGauge, FiguresAreTheAuditsAndTheVerdictFollowsItsBand)
{
    struct Case {
        std::string text;
        LengthGauge::Verdict verdict;
    };
    // The good title has 48 characters. The last two cases show that either limit is enough for
    // Long: 61 narrow letters are too many, while 55 capital W are fewer but too wide.
    const Case cases[] = {
        {"Short", LengthGauge::Verdict::Short},
        {"Handmade oak tables and chairs from our workshop", LengthGauge::Verdict::Good},
        {std::string(61, 'a'), LengthGauge::Verdict::Long},
        {std::string(55, 'W'), LengthGauge::Verdict::Long}, // few enough characters, too wide
    };
    for (const Case& c : cases) {
        const LengthGauge gauge = headtags::measureGauge(audit::titleBand, c.text);
        const audit::TextWidth audited = audit::measureForBand(audit::titleBand, c.text);
        EXPECT_EQ(gauge.width.characters, audited.characters);
        EXPECT_DOUBLE_EQ(gauge.width.pixels, audited.pixels);
        EXPECT_EQ(gauge.verdict, c.verdict) << c.text;
    }
    // The text is 5 bytes but 3 characters, as each accented letter takes two bytes in UTF-8.
    // Counting bytes would give 5.
    EXPECT_EQ(headtags::measureGauge(audit::titleBand, "\xC3\xA9t\xC3\xA9").text.substr(0, 13), "3 characters,");
}

TEST(SearchResultPreview, CutsWithAnEllipsisWithinTheBand)
{
    const std::string fits = "Handmade oak tables";
    EXPECT_EQ(headtags::cutForResult(audit::titleBand, fits), fits);
    // The wide, the narrow and the unbroken text press on different limits. The last has its only
    // space after 70 letters, so a cut made only at spaces would find none in reach.
    for (const std::string& text : {std::string(80, 'W'), std::string(200, 'i'), std::string(70, 'a') + " b"}) {
        const std::string cut = headtags::cutForResult(audit::titleBand, text);
        // Without this check a shorter result would make size() - 3 wrap around to a huge position
        // in the next line.
        ASSERT_GE(cut.size(), 3u);
        EXPECT_EQ(cut.substr(cut.size() - 3), "...");
        const audit::TextWidth width = audit::measureForBand(audit::titleBand, cut);
        EXPECT_LE(width.pixels, audit::titleBand.maxPixels);
        EXPECT_LE(width.characters, audit::titleBand.maxCharacters);
        // A result of little more than the dots would also keep within the band, so some of the
        // text must remain.
        EXPECT_GT(width.characters, 10u);
    }
    // never inside a character
    const std::string accents = std::string(100, 'a').replace(0, 0, "\xC3\xA9\xC3\xA9\xC3\xA9");
    const std::string cut = headtags::cutForResult(audit::descriptionBand, accents + accents);
    EXPECT_EQ(cut.substr(0, 6), "\xC3\xA9\xC3\xA9\xC3\xA9");

    // Without a canonical address the page's path is shown; with one, the path is ignored.
    EXPECT_EQ(headtags::searchResultPreview("T", "D", "", "/site/page.html").address, "/site/page.html");
    EXPECT_EQ(headtags::searchResultPreview("T", "D", "https://a.example/", "page.html").address, "https://a.example/");
}

TEST(SocialCardPreview, OpenGraphThenTwitterThenClassic)
{
    headtags::SocialCardTexts texts;
    texts.title = "Classic";
    texts.description = "Classic description";
    texts.twitterTitle = "Tweet";
    EXPECT_EQ(headtags::socialCardPreview(texts).title, "Tweet");
    // The choice is made for each text by itself: the title comes from Twitter, yet the
    // description falls back to the classic one.
    EXPECT_EQ(headtags::socialCardPreview(texts).description, "Classic description");
    EXPECT_EQ(headtags::socialCardPreview(texts).image, "No image");
    texts.ogTitle = "Graph";
    texts.twitterImage = "/t.png";
    texts.ogSiteName = "Oak Shop";
    const headtags::SocialCardPreview card = headtags::socialCardPreview(texts);
    EXPECT_EQ(card.title, "Graph");
    EXPECT_EQ(card.image, "/t.png");
    EXPECT_EQ(card.siteName, "Oak Shop");
}
