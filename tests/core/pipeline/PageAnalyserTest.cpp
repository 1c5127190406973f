/*
 * Runs whole pages through pipeline::analysePage and checks how the page settings steer the
 * result: which words are filtered, which encoding holds, and whether an audit is made and
 * reported. The fixture writes a small French language list to a temporary folder and points its
 * settings there, next to a filter dictionary that holds one other word, so the count of distinct
 * words left shows which of the two was used. GoogleTest builds a new fixture for each test, so
 * the changes a test makes to the settings do not reach the next one.
 */
#include "pipeline/PageAnalyser.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace keyloom;

// The cache is returned by value and passed on as a temporary, which lives until the analysePage
// call is over; the tests read the Analysis after that.
html::DocumentCache pageOf(std::string_view bytes)
{
    html::DocumentCache cache;
    cache.setPage(bytes, html::SpareBytes::AfterLoad);
    return cache;
}

// A French page, and a folder of language lists that knows French.
class PageAnalyserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder.path() / "languages");
        // The three words of the list share none with the dictionary below, so a count tells the
        // two apart.
        m_folder.write("languages/fr.txt", "le\r\nla\r\net\r\n");
        m_settings.languageListFolder = m_folder.file("languages");
        m_settings.filters.boxText = "chaise\r\n";
        // Called after the text is assigned, so that it works on the new word; the classic count
        // below relies on "chaise" being filtered.
        m_settings.filters.resort();
    }

    // Distinct words left on the page once the filter has been applied.
    std::int64_t uniqueWords(const pipeline::Analysis& analysis) const
    {
        return analysis.page().words.distinctWordCount();
    }

    // The lang attribute picks languages/fr.txt. The title's "La" counts apart from the body's
    // "la", which gives seven distinct words with nothing filtered.
    static constexpr std::string_view kFrench = "<html lang=\"fr\"><head><title>La chaise</title>"
                                                "<link rel=\"canonical\" href=\"https://example.org/\"></head>"
                                                "<body> le bois et la chaise et le jardin</body></html>";
    keyloom::testing::TempFolder m_folder;
    pipeline::PageSettings m_settings;
};

TEST_F(PageAnalyserTest, TheLanguageListReplacesTheFilterWordsOnlyWithUnicodeWordsAndNoChosenDictionary)
{
    struct Case {
        const char* name;
        bool unicodeWords;
        bool dictionaryNamed;
        const char* defaultDictionary;
        const char* language; // the list used
        std::int64_t unique;  // of le, bois, et, la, chaise, jardin
    };
    // Of the seven distinct words the dictionary takes "chaise" and leaves 6. The French list
    // takes le, la, et and the title's La, and leaves chaise, bois and jardin, so 3. An empty
    // language means that no list was used.
    const Case cases[] = {
        {"classic", false, false, "", "", 6},
        {"unicode words", true, false, "", "fr", 3},
        {"a named dictionary wins", true, true, "", "", 6},
        {"a default dictionary wins", true, false, "mine.txt", "", 6},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that the flags of one row do not reach the next.
        pipeline::PageSettings settings = m_settings;
        settings.flags.unicodeWords = c.unicodeWords ? 1 : 0;
        settings.dictionaryNamed = c.dictionaryNamed;
        // The name alone keeps the language list out: the test writes no such file, and the words
        // filtered are still those of settings.filters.
        settings.flags.defaultDictionaryFile = c.defaultDictionary;
        const pipeline::Analysis analysis = pipeline::analysePage(pageOf(kFrench), "page.html", settings);
        EXPECT_EQ(analysis.filterLanguage(), c.language) << c.name;
        EXPECT_EQ(uniqueWords(analysis), c.unique) << c.name;
    }
}

TEST_F(PageAnalyserTest, AnEmptyNamedDictionaryFiltersNothing)
{
    m_settings.flags.unicodeWords = 1;
    m_settings.filters = words::FilterDictionary{};
    // Without this the French list would step in, as the page is French and Unicode words are on.
    // A named dictionary counts as a choice even when it is empty.
    m_settings.dictionaryNamed = true;
    const pipeline::Analysis analysis = pipeline::analysePage(pageOf(kFrench), "page.html", m_settings);
    EXPECT_EQ(uniqueWords(analysis), 7); // La, chaise, le, bois, et, la, jardin
    EXPECT_TRUE(analysis.filters().filterWords.empty());
}

TEST_F(PageAnalyserTest, TheChosenEncodingIsThePagesForEveryPart)
{
    // "Ж" in ISO-8859-5 is 0xB6; read as windows-1252 it would be "¶".
    const std::string page = "<html><head><title>\xB6</title><meta property=\"og:title\" content=\"\xB6\"></head>"
                             "<body>\xB6\xB6 x</body></html>";
    m_settings.flags.pageEncoding = "ISO-8859-5";
    m_settings.flags.unicodeWords = 1;
    m_settings.audit.emplace();
    const pipeline::Analysis analysis = pipeline::analysePage(pageOf(page), "page.html", m_settings);
    EXPECT_EQ(analysis.encoding().source, text::EncodingSource::UserChoice);
    EXPECT_EQ(analysis.textEncoding().name(), "ISO-8859-5");
    bool ogTitle = false;
    // The values come out as UTF-8 whatever the page's encoding. Read as windows-1252 the value
    // would be C2 B6 instead of D0 96, and no value would match.
    for (const auto& value : analysis.headTags().values())
        ogTitle = ogTitle || value == "\xD0\x96"; // UTF-8 "Ж"
    EXPECT_TRUE(ogTitle);
    // Characters, not bytes: the title is one character long.
    EXPECT_NE(analysis.page().outputs.report.text().find("Title Character Length:1 Characters"), std::string::npos);
}

// The three runs build on one another: the settings gain the audit, then the report option, and
// the first run's report is what the later two are measured against.
TEST_F(PageAnalyserTest, TheAuditIsIncludedOnlyWhenAskedAndJoinsTheReportWhenItsOptionIsOn)
{
    const pipeline::Analysis plain = pipeline::analysePage(pageOf(kFrench), "page.html", m_settings);
    EXPECT_FALSE(plain.audit());

    m_settings.audit.emplace();
    const pipeline::Analysis audited = pipeline::analysePage(pageOf(kFrench), "page.html", m_settings);
    ASSERT_TRUE(audited.audit());
    EXPECT_EQ(audited.page().outputs.report.text(), plain.page().outputs.report.text());

    m_settings.flags.includeAuditInReport = 1;
    const pipeline::Analysis reported = pipeline::analysePage(pageOf(kFrench), "page.html", m_settings);
    const std::string& report = reported.page().outputs.report.text();
    // rfind with position 0 tests for a prefix: the audit is added after the classic report and
    // changes nothing before it.
    EXPECT_EQ(report.rfind(plain.page().outputs.report.text(), 0), 0u);
    EXPECT_NE(report.find("Page Audit"), std::string::npos);
}

// With no bytes to scan the report stays empty, but the encoding is still settled, by the
// fallback, and the audit still runs.
TEST_F(PageAnalyserTest, AnEmptyPageIsNotScannedButKeepsItsEncodingAndIsAudited)
{
    m_settings.audit.emplace();
    const pipeline::Analysis analysis = pipeline::analysePage(pageOf(""), "empty.html", m_settings);
    EXPECT_FALSE(analysis.scanned());
    EXPECT_TRUE(analysis.page().outputs.report.text().empty());
    EXPECT_EQ(analysis.encoding().source, text::EncodingSource::Fallback);
    EXPECT_TRUE(analysis.audit());
}

TEST_F(PageAnalyserTest, TheAuditRunsThroughTheGivenRunnerWithThePagesEncoding)
{
    m_settings.flags.pageEncoding = "ISO-8859-5";
    m_settings.audit.emplace();
    std::string seen;
    // Stands in for the audit and notes what it was handed. If it were not called, seen would stay
    // empty and the comparison below would fail.
    m_settings.audit->run = [&](const html::DocumentCache& page, const text::Encoding& encoding,
                                const audit::TreeVisitor&, base::Progress&) {
        seen = encoding.name() + ":" + std::to_string(page.length());
        return audit::AuditResult{};
    };
    const pipeline::Analysis analysis = pipeline::analysePage(pageOf(kFrench), "page.html", m_settings);
    EXPECT_EQ(seen, "ISO-8859-5:" + std::to_string(kFrench.size()));
}

} // namespace

// Stands after the unnamed namespace closes but still reaches the fixture and pageOf, whose names
// stay visible in the rest of the file. In HTML the first of two attributes with the same name
// counts, so the bare "name" and "rel" must not blank out the values before them.
TEST_F(PageAnalyserTest, ARepeatedAttributeLeavesTheAuditReadingTheHeadAsTheOtherPartsDo)
{
    // Each tag repeats an attribute without a value before the one that holds what it says.
    const std::string page = "<html lang=\"en\"><head><title>Chairs</title>"
                             "<meta name=\"description\" name content=\"About chairs\">"
                             "<link rel=\"canonical\" rel href=\"https://example.org/c.html\"></head>"
                             "<body>x</body></html>";
    m_settings.audit.emplace();
    const pipeline::Analysis analysis = pipeline::analysePage(pageOf(page), "page.html", m_settings);
    ASSERT_TRUE(analysis.audit());
    EXPECT_EQ(analysis.audit()->description, "About chairs");
    EXPECT_EQ(analysis.audit()->canonical, "https://example.org/c.html");
    // Kept in a variable so that begin() and end() belong to the same container.
    const auto values = analysis.headTags().values();
    EXPECT_NE(std::find(values.begin(), values.end(), "https://example.org/c.html"), values.end());
}
