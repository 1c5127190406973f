#include "keywords/KeywordScan.h"

#include "base/OptionFlags.h"
#include "base/Platform.h"
#include "html/Decoder.h"
#include "html/DocumentCache.h"
#include "html/MetaTagTable.h"
#include "keywords/KeywordMatch.h"
#include "keywords/KeywordTable.h"
#include "keywords/PageReport.h"
#include "keywords/ScanListing.h"
#include "words/CharTables.h"
#include "words/FilterDictionary.h"
#include "words/FilterLookup.h"
#include "words/WordTable.h"

#include <algorithm>
#include <string>

namespace keyloom::keywords {

namespace {

constexpr std::int64_t kMostKeywordsWithoutWarning = 20;
constexpr std::int64_t kKeywordLengthWarningFrom = 256;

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
    explicit ScanRun(ScanContext& context) : c(context) {}

    void run()
    {
        base::BusyPointer busy(c.platform);
        c.progress.step(0, c.cache.File_Cache_Length);
        resetState();
        const words::FilterLookup filters = c.filters.makeLookup();
        c.out.wordCounts.clear();
        c.out.warnings.clear();
        reportHeader();
        decodePage();
        reportPageFacts();
        countWords(filters);
        c.keywords.addPageKeywords(c.metaTags);
        c.keywords.addUserKeywords(c.additionalKeywords, filters);
        checkRepeats();
        matchKeywords();
        c.keywords.dropRareKeywords(c.flags.removeRareKeywords == 1, c.minMatchesDropDownText);
        c.keywords.sortByMatches(c.flags.sortKeywords == 1);
        listMatches();
        reportKeywordStatistics();
        if (keywordCount() > 0) {
            reportTitleBlock();
            reportCountBlock();
        }
        setWordCountLabels();
        listDensities();
        listUniqueWords();
        if (c.refreshMetaFields)
            c.refreshMetaFields();
        c.filters.writeWordsToBox();
        reportEnd();
        c.out.report = c.report.text();
        c.progress.report(c.cache.File_Cache_Length, c.cache.File_Cache_Length);
    }

private:
    std::int64_t keywordCount() const { return c.keywords.keywordCount(); }
    std::int64_t wordCount() const { return c.words.wordCount(); }

    void resetState()
    {
        c.decoder.strippedBody.clear();
        c.report.reset();
        c.keywords.reset();
        c.metaTags.resetEntries();
        c.decoder.pageTitle.clear();
        c.words.resetList();
    }

    void emptyLines(int count)
    {
        for (int i = 0; i < count; ++i)
            c.report.addLine("");
    }

    // A centred figure line, a warning appended to it when there is one.
    void reportFigure(std::string line, std::string_view warning)
    {
        if (!warning.empty()) {
            line.append(" ");
            line.append(warning);
            c.out.warnings.emplace_back(warning);
        }
        c.report.addCentred(line);
        emptyLines(1);
    }

    void reportHeader()
    {
        c.report.addSectionBreak("Keyloom Page Report");
        emptyLines(2);
    }

    void decodePage()
    {
        c.decoder.decodePage(c.progress);
        if (c.flags.showRawBody == 1)
            c.out.bodyText = c.decoder.strippedBody;
    }

    void reportPageFacts()
    {
        const std::string& title = c.decoder.pageTitle;
        reportFigure("Title: " + title, "");
        reportFigure("Title Character Length:" + std::to_string(title.size()) + " Characters", "");
        reportFigure(" File: " + c.fileName, "");
        reportFigure(" Size:" + std::to_string(c.cache.File_Cache_Length) + " Bytes", "");
    }

    void countWords(const words::FilterLookup& filters)
    {
        words::CharTables chars;
        chars.setDelimiters(c.flags.wordDelimiters);
        c.words.countWords(c.decoder.strippedBody, chars, filters, c.flags.wordsIgnoreCase == 1,
                           c.flags.ignoreAlphanumericWords == 1);
    }

    void checkRepeats()
    {
        emptyLines(2);
        c.report.addSectionBreak("Keyword To Body Results");
        const bool removeDoubles = c.flags.removeDuplicateKeywords == 1;
        if (c.keywords.findRepeats(removeDoubles) != 1)
            return;
        emptyLines(1);
        c.report.addCentred(kRepeatedKeywordsError);
        c.report.addCentred(c.keywords.repeatedList);
        c.out.warnings.emplace_back(kRepeatedKeywordsError);
        if (removeDoubles) {
            c.report.addCentred("**** Keyword-Doubles-Removed *****");
            c.keywords.removeBlanked();
        }
    }

    void matchKeywords()
    {
        const bool caseInsensitive = c.flags.keywordsIgnoreCase == 1;
        m_titleMatchTotal = countTitleMatches(c.keywords, c.decoder.pageTitle, caseInsensitive);
        countPageMatches(c.keywords, c.cache.Html_Document_Text, c.words, caseInsensitive,
                         c.flags.matchUniqueWords == 1);
        if (c.flags.showRawBody != 1)
            c.out.bodyText = viewBodyWordText(c.words);
    }

    // The keyword-length figure counts every match line with its line break and
    // two characters per gap between keywords.
    void listMatches()
    {
        std::int64_t figure = 0;
        for (const KeywordRecord& record : c.keywords.records) {
            m_matchLines.add(numbered(record.bodyMatches, " - ", record.text));
            figure += static_cast<std::int64_t>(m_matchLines.lines().back().size()) + 2;
        }
        c.out.keywordMatches = m_matchLines.joined("", "\r\n");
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
        c.report.addTitle("KeyWord To TITLE Matches");
        emptyLines(1);
        if (m_titleMatchTotal <= 0) {
            reportFigure("Title Matches:0", kNoTitleMatchesWarning);
            return;
        }
        reportFigure("Title Matches:" + std::to_string(m_titleMatchTotal), "");
        ScanListing titleLines;
        for (const KeywordRecord& record : c.keywords.records)
            if (record.titleMatches > 0)
                titleLines.add(numbered(record.titleMatches, " - ", record.text));
        titleLines.reportTo(c.report);
    }

    void reportCountBlock()
    {
        emptyLines(2);
        c.report.addTitle("-= KeyWord Count =-");
        emptyLines(1);
        m_matchLines.reportTo(c.report);
    }

    void setWordCountLabels()
    {
        c.out.uniqueWordCountLabel = "Unique Word Count=" + std::to_string(c.words.distinctWordCount());
        c.out.wordCountLabel = "Word Count=" + std::to_string(wordCount());
    }

    void listDensities()
    {
        if (c.keywords.splitCount <= 0) {
            c.out.keywordDensity.clear();
            return;
        }
        ScanListing densityLines;
        for (const KeywordRecord& record : c.keywords.records)
            densityLines.add(densityText(record.bodyMatches, wordCount()) + "% - " + record.text);
        c.out.keywordDensity = densityLines.joined(" ", "\r\n");
        emptyLines(3);
        c.report.addTitle("-= KeyWord Density =-");
        emptyLines(1);
        densityLines.reportTo(c.report);
    }

    void listUniqueWords()
    {
        const std::int64_t unique = c.words.distinctWordCount();
        if (unique <= 0)
            return;
        ScanListing wordLines;
        for (std::int64_t i = 0; i < unique; ++i)
            wordLines.add(numbered(c.words.dictionaryCount(i), " - ", c.words.dictionaryWord(i)));
        c.out.wordCounts = wordLines.joined("", "\r\n");
        if (c.flags.reportWordCount != 1)
            return;
        emptyLines(3);
        c.report.addSectionBreak("Documents Word Counted Body");
        emptyLines(2);
        c.report.addTitle("-= Unique Words In Document" + std::to_string(unique) + " =-");
        emptyLines(1);
        wordLines.reportTo(c.report);
    }

    void reportEnd()
    {
        emptyLines(2);
        c.report.addSectionBreak("Process Done");
    }

    ScanContext& c;
    ScanListing m_matchLines;
    std::int64_t m_titleMatchTotal = 0;
    std::int64_t m_keywordLengthFigure = 0;
};

} // namespace

void scanPage(ScanContext& context) { ScanRun(context).run(); }

} // namespace keyloom::keywords
