// The page's analysis makes readability only when asked, and the report gains
// its section only with Include Readability In Report.

#include "pipeline/PageAnalyser.h"

#include <gtest/gtest.h>

namespace keyloom::readability {
namespace {

// The "ä" is written as its UTF-8 bytes. The escape ends before the "u" because that is no
// hexadecimal digit; a letter from a to f there would be taken into it.
constexpr std::string_view kPage = "<html lang=\"de\"><head><title>Hund</title></head>"
                                   "<body><p>Der Hund l\xC3\xA4uft schnell. Die Sonne scheint.</p></body></html>";

// The cache ends with this function, while the tests go on reading the Analysis it returned.
pipeline::Analysis analysed(const pipeline::PageSettings& settings)
{
    html::DocumentCache cache;
    cache.setPage(kPage, html::SpareBytes::AfterLoad);
    return pipeline::analysePage(cache, "page.html", settings);
}

TEST(ReadabilityInAnalysis, TheReportGainsItsSectionOnlyWithTheFlag)
{
    pipeline::PageSettings settings;
    settings.readabilityFolder = std::string(KEYLOOM_SOURCE_DIR) + "/data/readability";
    const pipeline::Analysis classic = analysed(settings);
    EXPECT_FALSE(classic.readability());
    const std::string classicReport = classic.page().outputs.report.text();
    EXPECT_EQ(classicReport.find("Readability"), std::string::npos);

    // The flag is enough to have readability made: settings.readability stays unset here.
    settings.flags.includeReadabilityInReport = true;
    const pipeline::Analysis withSection = analysed(settings);
    ASSERT_TRUE(withSection.readability());
    // The formula follows the page's lang="de". The seven words are the body's; the title is not
    // counted.
    EXPECT_EQ(withSection.readability()->formula, "Amstad");
    EXPECT_EQ(withSection.readability()->counts.words, 7u);
    const std::string report = withSection.page().outputs.report.text();
    ASSERT_TRUE(report.starts_with(classicReport));
    // The search starts after the classic part, so the section must stand behind it.
    EXPECT_NE(report.find("Score: Amstad", classicReport.size()), std::string::npos);
}

TEST(ReadabilityInAnalysis, AskedForWithoutTheFlagTheReportStaysClassic)
{
    pipeline::PageSettings settings;
    const std::string classicReport = analysed(settings).page().outputs.report.text();
    settings.readability.emplace();
    // Wins over the page's own lang="de", as the result's language shows.
    settings.readability->language = "en";
    const pipeline::Analysis asked = analysed(settings);
    ASSERT_TRUE(asked.readability());
    EXPECT_EQ(asked.readability()->language, "en");
    EXPECT_EQ(asked.page().outputs.report.text(), classicReport);
}

} // namespace
} // namespace keyloom::readability
