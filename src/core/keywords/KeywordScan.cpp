/*
 * Runs one keyword analysis of a page and fills the result texts and the composed report. scanPage
 * settles the text encoding, swaps a UTF-16 page for its UTF-8 form where needed, and hands over
 * to a ScanRun, whose run method calls the steps in a fixed order. The steps share state through
 * the page analysis: the decoder's texts feed word counting, the word list feeds matching, and the
 * matched records feed the listings. Report lines are appended as the steps go, so moving a step
 * also moves its section. Progress calls between steps may throw to cancel the scan.
 */
#include "keywords/KeywordScan.h"

#include "keywords/KeywordMatch.h"
#include "keywords/PageAnalysis.h"
#include "keywords/ScanListing.h"
#include "keywords/UnicodeBody.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "words/FilterDictionary.h"
#include "words/FilterLookup.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace keyloom::keywords {

namespace {

// Exactly 20 keywords pass without a warning and 21 get it. The length limit below is inclusive
// instead: a figure of 256 already warns.
constexpr std::int64_t kMostKeywordsWithoutWarning = 20;
constexpr std::int64_t kKeywordLengthWarningFrom = 256;
// What the report usually needs after a long repeat listing besides the
// keyword listings, so that it is copied once, not at each doubling.
constexpr std::size_t kRoomAfterRepeats = 1 << 16;
// The keyword listings after the repeat listing (density, body and title
// matches): a line each per keyword of its text and at most this much more
// (the indent, a figure, the separator and the line end).
constexpr std::size_t kKeywordListings = 3;
constexpr std::size_t kListingLineExtra = 64;

// Builds one listing line: 3, " - " and "tea" give "3 - tea".
std::string numbered(std::int64_t number, std::string_view separator, std::string_view text)
{
    std::string line = std::to_string(number);
    line.append(separator);
    line.append(text);
    return line;
}

// The steps of one scan over the context, in their fixed order.
class ScanRun {
public:
    // listingLength() reads m_flags and m_textEncoding while the members are still being
    // initialised. Members are initialised in declaration order, so both must stay declared before
    // m_matchLines.
    ScanRun(ScanContext& context, const text::Encoding& textEncoding)
        : c(context), m_page(context.page), m_cache(m_page.cache), m_flags(m_page.flags), m_out(m_page.outputs),
          m_textEncoding(textEncoding), m_matchLines(listingLength())
    {
    }

    void run()
    {
        // Comes before any reset, so a scan cancelled at this first step leaves the earlier
        // analysis as it was.
        c.progress.step(0, m_cache.length());
        resetState();
        // One lookup serves both the word count and the choice of user keywords, so the two steps
        // filter by the same words.
        const words::FilterLookup filters = c.filters.makeLookup();
        // Cleared up front because listUniqueWords returns without writing it when the page has no
        // words. The warnings need it too, as the steps only append to them.
        m_out.wordCounts.clear();
        m_out.warnings.clear();
        reportHeader();
        decodePage();
        reportPageFacts();
        countWords(filters);
        stepAfterDecode();
        m_page.keywords.addPageKeywords(m_page.metaTags);
        m_page.keywords.addUserKeywords(c.userKeywords, filters);
        // Repeats go before matching, so that removed copies are neither matched nor listed.
        checkRepeats();
        matchKeywords();
        stepAfterDecode();
        // Needs the body counts that matchKeywords has just stored, and must precede listMatches,
        // so that dropped keywords appear in no listing and in no keyword count.
        m_page.keywords.dropRareKeywords(m_flags.removeRareKeywords, c.minMatchesText);
        m_page.keywords.sortByMatches(m_flags.sortKeywords);
        // Builds its lines from the records in their final order. Both the statistics and the
        // count block below depend on it having run.
        listMatches();
        stepAfterDecode();
        reportKeywordStatistics();
        if (keywordCount() > 0) {
            reportTitleBlock();
            reportCountBlock();
        }
        setWordCountLabels();
        listDensities();
        stepAfterDecode();
        listUniqueWords();
        stepAfterDecode();
        if (c.refreshMetaFields)
            c.refreshMetaFields();
        c.filters.writeWordsToBox();
        reportEnd();
        // The text is made at the first read, which may come after this ScanRun is gone. The
        // lambda therefore refers to the page's report and not to this object; the page analysis
        // has to outlive that read.
        m_out.report.makeWith([&report = m_page.report] { return report.text(); });
        c.progress.report(m_cache.length(), m_cache.length());
    }

private:
    // The steps after the decoder's pass report the whole page as read; each
    // is a point where the scan may be cancelled.
    void stepAfterDecode() { c.progress.step(m_cache.length(), m_cache.length()); }

    std::int64_t keywordCount() const { return m_page.keywords.keywordCount(); }
    std::int64_t wordCount() const { return m_page.words.wordCount(); }

    // Empties what the steps append to or refill, so that nothing of an earlier scan in the same
    // page analysis runs into this one.
    void resetState()
    {
        m_page.decoder.strippedBody.clear();
        m_page.decoder.collectedBody.clear();
        m_page.report.reset();
        m_page.keywords.reset();
        m_page.metaTags.resetEntries();
        m_page.decoder.pageTitle.clear();
        m_page.words.resetList();
    }

    void emptyLines(int count)
    {
        for (int i = 0; i < count; ++i)
            m_page.report.addLine("");
    }

    // A centred figure line, a warning appended to it when there is one.
    void reportFigure(std::string line, std::string_view warning)
    {
        // The warning goes to two places: "Title Matches:0" becomes "Title Matches:0 **** WARNING
        // NO MATCHES *****" in the report, while the warnings list gets the warning alone.
        if (!warning.empty()) {
            line.append(" ");
            line.append(warning);
            m_out.warnings.emplace_back(warning);
        }
        m_page.report.addCentred(line);
        emptyLines(1);
    }

    void reportHeader()
    {
        m_page.report.addSectionBreak("Keyloom Page Report");
        emptyLines(2);
    }

    // With the raw body shown, the body output is the decoder's stripped text, copied when first
    // read. Otherwise matchKeywords sets that output from the word list, so one scan sets it in
    // just one of the two places.
    void decodePage()
    {
        m_page.decoder.decodePage(c.progress);
        if (m_flags.showRawBody)
            m_out.bodyText.makeWith([&body = m_page.decoder.strippedBody] { return body; });
    }

    void reportPageFacts()
    {
        const std::string& title = m_page.decoder.pageTitle;
        reportFigure("Title: " + title, "");
        // Without Unicode Words the length is a byte count, so a character held in two bytes adds
        // 2.
        const std::size_t titleLength = m_flags.unicodeWords ? unicodeLength(title, pageEncoding()) : title.size();
        reportFigure("Title Character Length:" + std::to_string(titleLength) + " Characters", "");
        reportFigure(" File: " + std::string(c.fileName), "");
        reportFigure(" Size:" + std::to_string(m_cache.length()) + " Bytes", "");
        m_out.filterLanguage = std::string(c.filterLanguage);
        if (!c.filterLanguage.empty())
            reportFigure(" Filter Words: " + std::string(c.filterLanguage) + " (common words of the page's language)",
                         "");
    }

    // Counts one of two texts the decoder left. With Unicode Words it takes collectedBody, which
    // is empty from then on, so no later step can read it; otherwise it uses strippedBody, which
    // stays in place.
    void countWords(const words::FilterLookup& filters)
    {
        words::CharTables chars;
        chars.setDelimiters(m_flags.wordDelimiters);
        const std::optional<text::Encoding> unicodeEncoding =
            m_flags.unicodeWords ? std::optional(pageEncoding()) : std::nullopt;
        m_page.words.setUnicodeWords(unicodeEncoding);
        // The Unicode body is made from the text before the classic entity
        // step, so that "&amp;eacute;" stays the text "&eacute;".
        const std::string unicodeBody =
            unicodeEncoding ? unicodeBodyText(std::exchange(m_page.decoder.collectedBody, {}), *unicodeEncoding)
                            : std::string();
        m_page.words.countWords(m_flags.unicodeWords ? std::string_view(unicodeBody)
                                                     : std::string_view(m_page.decoder.strippedBody),
                                chars, filters, m_flags.wordsIgnoreCase, m_flags.ignoreAlphanumericWords, c.progress);
    }

    // Listings are padded by characters with Unicode Words, by bytes without.
    ScanListing::LengthOf listingLength() const
    {
        if (!m_flags.unicodeWords)
            return {};
        // The encoding is captured by value, so the function stays usable independently of this
        // object.
        return [encoding = m_textEncoding](std::string_view line) {
            // Going through UTF-8 gives one way of counting for each source encoding: an accented
            // letter counts once whether the page holds it in one byte or two.
            return text::countCharacters(text::toUtf8(line, encoding));
        };
    }

    // The encoding the Unicode Words steps decode the page's texts from.
    const text::Encoding& pageEncoding() const { return m_textEncoding; }

    void checkRepeats()
    {
        emptyLines(2);
        m_page.report.addSectionBreak("Keyword To Body Results");
        const bool removeDoubles = m_flags.removeDuplicateKeywords;
        // With removeDoubles set, this call has already blanked the later copies, but they stay in
        // the records until removeBlanked below.
        if (m_page.keywords.findRepeats(removeDoubles) != 1)
            return;
        emptyLines(1);
        m_page.report.addCentred(kRepeatedKeywordsError);
        // Reserved before the repeat listing is added, so that the listing and what follows share
        // one allocation. For 1000 keywords of 6 bytes the loop adds 3 * (6 + 64) * 1000 = 210000
        // bytes to the listing's size and the fixed 65536.
        std::size_t room = m_page.keywords.repeatedList.size() + kRoomAfterRepeats;
        for (const KeywordRecord& record : m_page.keywords.records)
            room += kKeywordListings * (record.text.size() + kListingLineExtra);
        m_page.report.reserveMore(room);
        m_page.report.addCentred(m_page.keywords.repeatedList);
        m_out.warnings.emplace_back(kRepeatedKeywordsError);
        if (removeDoubles) {
            m_page.report.addCentred("**** Keyword-Doubles-Removed *****");
            // addKeyword refuses empty texts, so the blank records dropped here are the repeats.
            // Left in, they would be counted and listed as keywords.
            m_page.keywords.removeBlanked();
        }
    }

    // Title matches are sought in the decoded title, but body matches in the cache's own text
    // together with the word list. This step must therefore follow both decodePage and countWords.
    void matchKeywords()
    {
        const bool caseInsensitive = m_flags.keywordsIgnoreCase;
        const UnicodeMatching unicode = m_flags.unicodeWords ? UnicodeMatching(pageEncoding()) : std::nullopt;
        m_titleMatchTotal = countTitleMatches(m_page.keywords, m_page.decoder.pageTitle, caseInsensitive, unicode);
        countPageMatches(m_page.keywords, m_cache.text(), m_page.words, caseInsensitive, m_flags.matchUniqueWords,
                         unicode);
        if (!m_flags.showRawBody)
            m_out.bodyText.makeWith([&words = m_page.words] { return viewBodyWordText(words); });
    }

    // The keyword-length figure counts every match line with its line break and
    // two characters per gap between keywords.
    void listMatches()
    {
        std::int64_t figure = 0;
        for (const KeywordRecord& record : m_page.keywords.records) {
            m_matchLines.add(numbered(record.bodyMatches, " - ", record.text));
            figure += static_cast<std::int64_t>(m_matchLines.lines().back().size()) + 2;
        }
        m_out.keywordMatches = m_matchLines.joined("", "\r\n");
        // For 3 matches of "tea" and 12 of "milk" the lines "3 - tea" and "12 - milk" give 7 + 2 +
        // 9 + 2 = 20, and the single gap makes it 22. Without keywords the gap term is -2, which
        // the lower bound turns into 0.
        m_keywordLengthFigure = std::max<std::int64_t>(figure + 2 * (keywordCount() - 1), 0);
    }

    void reportKeywordStatistics()
    {
        emptyLines(1);
        const std::int64_t count = keywordCount();
        const std::string_view countWarning = count == 0                            ? kNoKeywordsWarning
                                              : count > kMostKeywordsWithoutWarning ? kTooManyKeywordsWarning
                                                                                    : std::string_view();
        reportFigure("Number of KeyWords:" + std::to_string(count), countWarning);
        reportFigure("KeyWord Characters Length:" + std::to_string(m_keywordLengthFigure) + " Characters",
                     m_keywordLengthFigure >= kKeywordLengthWarningFrom ? kKeywordLengthWarning : std::string_view());
        reportFigure("  Total Words in Document:" + std::to_string(wordCount()), "");
    }

    void reportTitleBlock()
    {
        emptyLines(2);
        m_page.report.addTitle("KeyWord To TITLE Matches");
        emptyLines(1);
        if (m_titleMatchTotal <= 0) {
            reportFigure("Title Matches:0", kNoTitleMatchesWarning);
            return;
        }
        reportFigure("Title Matches:" + std::to_string(m_titleMatchTotal), "");
        // Lists only keywords found in the title, whereas the count block also shows those with 0
        // matches.
        ScanListing titleLines(listingLength());
        for (const KeywordRecord& record : m_page.keywords.records)
            if (record.titleMatches > 0)
                titleLines.add(numbered(record.titleMatches, " - ", record.text));
        titleLines.reportTo(m_page.report);
    }

    void reportCountBlock()
    {
        emptyLines(2);
        m_page.report.addTitle("-= KeyWord Count =-");
        emptyLines(1);
        // Reuses the lines listMatches made, so the report and the keyword match output show the
        // same entries.
        m_matchLines.reportTo(m_page.report);
    }

    void setWordCountLabels()
    {
        m_out.uniqueWordCountLabel = "Unique Word Count=" + std::to_string(m_page.words.distinctWordCount());
        m_out.wordCountLabel = "Word Count=" + std::to_string(wordCount());
    }

    void listDensities()
    {
        // The test is on the item count stored by the loaders, not on the number of records left
        // after dropping. The output is cleared here because run does not clear it beforehand.
        if (m_page.keywords.splitCount <= 0) {
            m_out.keywordDensity.clear();
            return;
        }
        ScanListing densityLines(listingLength());
        for (const KeywordRecord& record : m_page.keywords.records)
            densityLines.add(densityText(record.bodyMatches, wordCount()) + "% - " + record.text);
        m_out.keywordDensity = densityLines.joined(" ", "\r\n");
        emptyLines(3);
        m_page.report.addTitle("-= KeyWord Density =-");
        emptyLines(1);
        densityLines.reportTo(m_page.report);
    }

    void listUniqueWords()
    {
        const std::int64_t unique = m_page.words.distinctWordCount();
        if (unique <= 0)
            return;
        ScanListing wordLines(listingLength());
        for (std::int64_t i = 0; i < unique; ++i)
            wordLines.add(numbered(m_page.words.dictionaryCount(i), " - ", m_page.words.dictionaryWord(i)));
        m_out.wordCounts = wordLines.joined("", "\r\n");
        // The option governs only the report section; the word count output above is filled either
        // way.
        if (!m_flags.reportWordCount)
            return;
        emptyLines(3);
        m_page.report.addSectionBreak("Documents Word Counted Body");
        emptyLines(2);
        m_page.report.addTitle("-= Unique Words In Document" + std::to_string(unique) + " =-");
        emptyLines(1);
        wordLines.reportTo(m_page.report);
    }

    void reportEnd()
    {
        emptyLines(2);
        m_page.report.addSectionBreak("Process Done");
    }

    ScanContext& c;
    PageAnalysis& m_page;
    const html::DocumentCache& m_cache;
    const base::OptionFlags& m_flags;
    ScanOutputs& m_out;
    // What the page's texts are held in during the scan (UTF-8 for a UTF-16 page read in its UTF-8 form).
    text::Encoding m_textEncoding;
    ScanListing m_matchLines;
    // Set by matchKeywords and read by reportTitleBlock.
    std::int64_t m_titleMatchTotal = 0;
    std::int64_t m_keywordLengthFigure = 0;
};

// Puts the cache's page back as it was when the object was made.
class UnchangedPage {
public:
    // Takes a full copy of the text, and notes how many bytes the cache holds beyond it, so that
    // setPage can later rebuild the same layout.
    explicit UnchangedPage(html::DocumentCache& cache)
        : m_cache(cache), m_page(cache.text()),
          m_spare(static_cast<html::SpareBytes>(cache.bytes().size() - cache.text().size()))
    {
    }
    // A copy would put the page back a second time, at the end of its own lifetime.
    UnchangedPage(const UnchangedPage&) = delete;
    UnchangedPage& operator=(const UnchangedPage&) = delete;
    // Runs on every exit from the scope, including the exception of a cancelled scan, which is how
    // the page bytes survive a cancel.
    ~UnchangedPage() { m_cache.setPage(m_page, m_spare); }

private:
    html::DocumentCache& m_cache;
    std::string m_page;
    html::SpareBytes m_spare;
};

} // namespace

// An encoding supplied by the caller wins. Otherwise detection runs only with Unicode Words, and
// without them the default Detection is passed on.
void scanPage(ScanContext& context)
{
    html::DocumentCache& cache = context.page.cache;
    const bool unicodeWords = context.page.flags.unicodeWords;
    // Only the Unicode Words steps read the encoding: the classic scan never looks for it.
    text::Detection detected;
    if (context.pageEncoding)
        detected = *context.pageEncoding;
    else if (unicodeWords)
        detected = text::pageEncoding(cache.text(), context.page.flags.pageEncoding);
    const text::Encoding textEncoding = text::analysisEncoding(detected.encoding, unicodeWords);
    std::optional<std::string> utf8 = unicodeWords ? utf16PageAsUtf8(cache.text(), detected) : std::nullopt;
    if (!utf8) {
        ScanRun(context, textEncoding).run();
        return;
    }
    // The scanners read tags as ASCII bytes: a UTF-16 page is analysed in its
    // UTF-8 form, and the cache gets the page's own bytes back afterwards.
    const UnchangedPage restore(cache);
    // Must come after the guard above is made, or the guard would save the UTF-8 form as the page
    // to restore. The spare byte count is carried over unchanged from the original page.
    cache.setPage(*utf8, static_cast<html::SpareBytes>(cache.bytes().size() - cache.text().size()));
    ScanRun(context, textEncoding).run();
}

} // namespace keyloom::keywords
