// Readability on the audit's parse: a large page's runs beside the audit's own
// work and is there, whole, when the audit returns; a cancel asked between
// blocks stops it early with no figures, whichever way it runs.

#include "ReadabilityTestSettings.h"

#include "audit/PageAudit.h"
#include "base/Progress.h"
#include "pipeline/PageAnalyser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace keyloom::readability {
namespace {

// A page of `paragraphs` paragraphs, each its own block.
std::string pageOf(std::size_t paragraphs)
{
    std::string page = "<html lang=\"en\"><head><title>Cats</title></head><body><h1>Cats</h1>";
    for (std::size_t i = 0; i < paragraphs; ++i)
        page += "<p>The cat was seen in the garden. It ran home, because the dog barked loudly.</p>\n";
    return page + "</body></html>";
}

constexpr std::size_t kSmallPage = 200;    // under 20 KB: read on the audit's thread
constexpr std::size_t kLargePage = 12'000; // about 1 MB: beside the audit, its text cut in parts

audit::AuditResult audited(const std::string& page, const audit::TreeVisitor& visitor)
{
    return audit::auditPage({page, "page.html", "", 0, {}, &visitor}, audit::AuditRules());
}

TEST(ReadabilityBesideAudit, TheAuditsVisitorGivesTheFiguresOfAReadingAlone)
{
    const ReadabilitySettings settings = englishSettings();
    for (const std::size_t paragraphs : {kSmallPage, kLargePage}) {
        SCOPED_TRACE(paragraphs);
        const std::string page = pageOf(paragraphs);
        std::optional<Readability> found;
        const audit::AuditResult result = audited(page, readabilityVisitor(settings, found));
        EXPECT_EQ(result.title, "Cats"); // the audit's own work is whole too
        ASSERT_TRUE(found);
        const Readability alone = analyseReadability(page, settings);
        EXPECT_EQ(found->counts.words, alone.counts.words);
        EXPECT_EQ(found->counts.words, paragraphs * 15);
        EXPECT_EQ(found->counts.sentences, alone.counts.sentences);
        EXPECT_EQ(found->counts.syllables, alone.counts.syllables);
        EXPECT_EQ(found->score, alone.score);
        EXPECT_DOUBLE_EQ(found->transitionShare, alone.transitionShare);
        ASSERT_EQ(found->findings.size(), alone.findings.size());
        for (std::size_t i = 0; i < alone.findings.size(); ++i) {
            EXPECT_EQ(found->findings[i].code, alone.findings[i].code);
            EXPECT_EQ(found->findings[i].offset, alone.findings[i].offset);
        }
    }
}

// Cancels from its `from`-th ask on; asked from any thread.
class CancelFromAsk final : public base::Progress {
public:
    explicit CancelFromAsk(int from) : m_from(from) {}
    void report(std::int64_t, std::int64_t) override {}
    bool cancelRequested() const override { return ++m_asks >= m_from; }
    int asks() const { return m_asks; }

private:
    const int m_from;
    mutable std::atomic<int> m_asks{0};
};

TEST(ReadabilityBesideAudit, ACancelStopsItBetweenBlocksWithNoFigures)
{
    for (const std::size_t paragraphs : {kSmallPage, kLargePage}) {
        SCOPED_TRACE(paragraphs);
        const std::string page = pageOf(paragraphs);
        ReadabilitySettings settings = englishSettings();

        CancelFromAsk alone(3);
        settings.progress = &alone;
        EXPECT_THROW(analyseReadability(page, settings), base::Cancelled);
        // Each part of the text stops at its next block: far fewer asks than blocks.
        EXPECT_GE(alone.asks(), 3);
        EXPECT_LT(alone.asks(), 20);
        if (paragraphs == kSmallPage) {
            EXPECT_EQ(alone.asks(), 3);
        }

        CancelFromAsk inAudit(3);
        settings.progress = &inAudit;
        std::optional<Readability> found;
        EXPECT_THROW(audited(page, readabilityVisitor(settings, found)), base::Cancelled);
        EXPECT_FALSE(found);
    }
}

// The window's scan hands its progress to readability: a cancel that comes
// once the words are counted stops the scan in readability.
TEST(ReadabilityBesideAudit, AScansCancelReachesReadability)
{
    html::DocumentCache cache;
    cache.setPage(pageOf(kSmallPage), html::SpareBytes::AfterLoad);
    pipeline::PageSettings settings;
    settings.readabilityFolder = std::string(KEYLOOM_SOURCE_DIR) + "/data/readability";
    CancelFromAsk counting(1'000'000);
    (void)pipeline::analysePage(cache, "page.html", settings, counting); // the scan's own asks
    const int scanAsks = counting.asks();

    settings.readability = englishSettings();
    CancelFromAsk inReadability(scanAsks + 2);
    EXPECT_THROW((void)pipeline::analysePage(cache, "page.html", settings, inReadability), base::Cancelled);
    EXPECT_EQ(inReadability.asks(), scanAsks + 2);
}

TEST(ReadabilityBesideAudit, AProgressThatNeverCancelsChangesNothing)
{
    const std::string page = pageOf(kSmallPage);
    ReadabilitySettings settings = englishSettings();
    const Readability plain = analyseReadability(page, settings);
    base::CancelToken notCancelled;
    settings.progress = &notCancelled;
    const Readability asked = analyseReadability(page, settings);
    EXPECT_EQ(asked.counts.words, plain.counts.words);
    EXPECT_EQ(asked.score, plain.score);
    EXPECT_EQ(asked.findings.size(), plain.findings.size());
}

} // namespace
} // namespace keyloom::readability
