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
        c.platform.processPendingEvents();
        resetState();
        const words::FilterLookup filters = c.filters.makeLookup();
        c.out.ScanKeyWords_DocumentWordCount_TextBox.clear();
        c.out.warnings.clear();
        reportHeader();
        decodePage();
        reportPageFacts();
        countWords(filters);
        c.keywords.Add_Pages_MetaTag_keywords(c.metaTags);
        c.keywords.Add_Users_Hand_Selected_Keywords_to_Pages_keywords(c.Additional_Keywords_Text, filters);
        checkRepeats();
        matchKeywords();
        c.keywords.Remove_Keyword_With_Low_Match_Counts(c.flags.KeyWords_MinKeyWordMatches_Flag == 1,
                                                        c.minMatchesDropDownText);
        c.keywords.Sort_Page_KeyWord_Strings(c.flags.KeyWords_SortList_Flag == 1);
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
        c.filters.SetWordFilter_TextBoxes();
        reportEnd();
        c.out.ReportTextBox = c.report.text();
    }

private:
    std::int64_t keywordCount() const { return c.keywords.Page_KeyWord_Count(); }
    std::int64_t wordCount() const { return c.words.Document_Word_List_Count(); }

    void resetState()
    {
        c.decoder.Stripped_Body_Text.clear();
        c.report.reset();
        c.keywords.reset();
        c.metaTags.MetaTag_Table_Build();
        c.decoder.Page_Title_Text.clear();
        c.words.resetList();
    }

    void emptyLines(int count)
    {
        for (int i = 0; i < count; ++i)
            c.report.Report("");
    }

    // A centred figure line, a warning appended to it when there is one.
    void reportFigure(std::string line, std::string_view warning)
    {
        if (!warning.empty()) {
            line.append(" ");
            line.append(warning);
            c.out.warnings.emplace_back(warning);
        }
        c.report.Report_Center(line);
        emptyLines(1);
    }

    void reportHeader()
    {
        c.report.Report_Section_Break("Keyloom Page Report");
        emptyLines(2);
    }

    void decodePage()
    {
        c.decoder.HTML_Decode_Document();
        if (c.flags.ViewBody_ShowRAWBODY_Flag == 1)
            c.out.ScanKeyWords_StrippedHTMLDocument_TextBox = c.decoder.Stripped_Body_Text;
    }

    void reportPageFacts()
    {
        const std::string& title = c.decoder.Page_Title_Text;
        reportFigure("Title: " + title, "");
        reportFigure("Title Character Length:" + std::to_string(title.size()) + " Characters", "");
        reportFigure(" File: " + c.Current_File_Name, "");
        reportFigure(" Size:" + std::to_string(c.cache.File_Cache_Length) + " Bytes", "");
    }

    void countWords(const words::FilterLookup& filters)
    {
        words::CharTables chars;
        chars.Init_Get_word_string_Chr_table(c.flags.Html_Word_Delimiters);
        c.words.Word_Count_Stripped_Text(c.decoder.Stripped_Body_Text, chars, filters,
                                         c.flags.WordMatch_ForceCase_Flag == 1,
                                         c.flags.WordMatch_IgnoreAlphaNumericWords_Flag == 1);
    }

    void checkRepeats()
    {
        emptyLines(2);
        c.report.Report_Section_Break("Keyword To Body Results");
        const bool removeDoubles = c.flags.KeyWords_RemoveDoubleKeyWordListings_Flag == 1;
        if (c.keywords.Check_Keywords_For_Doubles(removeDoubles) != 1)
            return;
        emptyLines(1);
        c.report.Report_Center(kRepeatedKeywordsError);
        c.report.Report_Center(c.keywords.Repeated_KeyWords_List);
        c.out.warnings.emplace_back(kRepeatedKeywordsError);
        if (removeDoubles) {
            c.report.Report_Center("**** Keyword-Doubles-Removed *****");
            c.keywords.Remove_Keyword_Doubles();
        }
    }

    void matchKeywords()
    {
        const bool caseInsensitive = c.flags.KeyWords_ForceSameCaseMatching_Flag == 1;
        m_titleMatchTotal = Tally_Current_TITLE_Keyword_Matches(c.keywords, c.decoder.Page_Title_Text, caseInsensitive);
        Tally_Current_Documents_Keyword_Matches(c.keywords, c.cache.Html_Document_Text, c.words, caseInsensitive,
                                                c.flags.KeyWords_MatchScanType_Flag == 1);
        if (c.flags.ViewBody_ShowRAWBODY_Flag != 1)
            c.out.ScanKeyWords_StrippedHTMLDocument_TextBox = viewBodyWordText(c.words);
    }

    // The keyword-length figure counts every match line with its line break and
    // two characters per gap between keywords.
    void listMatches()
    {
        std::int64_t figure = 0;
        for (const KeywordRecord& record : c.keywords.records) {
            m_matchLines.add(numbered(record.Page_KeyWord_Matches, " - ", record.Page_KeyWords));
            figure += static_cast<std::int64_t>(m_matchLines.lines().back().size()) + 2;
        }
        c.out.ScanKeyWords_KeyWordMatches_TextBox = m_matchLines.joined("", "\r\n");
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
        c.report.Report_Title("KeyWord To TITLE Matches");
        emptyLines(1);
        if (m_titleMatchTotal <= 0) {
            reportFigure("Title Matches:0", kNoTitleMatchesWarning);
            return;
        }
        reportFigure("Title Matches:" + std::to_string(m_titleMatchTotal), "");
        ScanListing titleLines;
        for (const KeywordRecord& record : c.keywords.records)
            if (record.Page_KeyWord_Title_Matches > 0)
                titleLines.add(numbered(record.Page_KeyWord_Title_Matches, " - ", record.Page_KeyWords));
        titleLines.reportTo(c.report);
    }

    void reportCountBlock()
    {
        emptyLines(2);
        c.report.Report_Title("-= KeyWord Count =-");
        emptyLines(1);
        m_matchLines.reportTo(c.report);
    }

    void setWordCountLabels()
    {
        c.out.Body_Word_Count_Label = "Unique Word Count=" + std::to_string(c.words.Document_Word_Dictionary_Count());
        c.out.Body_Word_Count_label2 = "Word Count=" + std::to_string(wordCount());
    }

    void listDensities()
    {
        if (c.keywords.Split_String_Count <= 0) {
            c.out.ScanKeyWords_KeyWordDensity_TextBox.clear();
            return;
        }
        ScanListing densityLines;
        for (const KeywordRecord& record : c.keywords.records)
            densityLines.add(densityText(record.Page_KeyWord_Matches, wordCount()) + "% - " + record.Page_KeyWords);
        c.out.ScanKeyWords_KeyWordDensity_TextBox = densityLines.joined(" ", "\r\n");
        emptyLines(3);
        c.report.Report_Title("-= KeyWord Density =-");
        emptyLines(1);
        densityLines.reportTo(c.report);
    }

    void listUniqueWords()
    {
        const std::int64_t unique = c.words.Document_Word_Dictionary_Count();
        if (unique <= 0)
            return;
        ScanListing wordLines;
        for (std::int64_t i = 0; i < unique; ++i)
            wordLines.add(numbered(c.words.dictionaryCount(i), " - ", c.words.dictionaryWord(i)));
        c.out.ScanKeyWords_DocumentWordCount_TextBox = wordLines.joined("", "\r\n");
        if (c.flags.PageReport_Export_WordCount_Flag != 1)
            return;
        emptyLines(3);
        c.report.Report_Section_Break("Documents Word Counted Body");
        emptyLines(2);
        c.report.Report_Title("-= Unique Words In Document" + std::to_string(unique) + " =-");
        emptyLines(1);
        wordLines.reportTo(c.report);
    }

    void reportEnd()
    {
        emptyLines(2);
        c.report.Report_Section_Break("Process Done");
    }

    ScanContext& c;
    ScanListing m_matchLines;
    std::int64_t m_titleMatchTotal = 0;
    std::int64_t m_keywordLengthFigure = 0;
};

} // namespace

void Meta_Tag_KeyWord_Scan(ScanContext& context) { ScanRun(context).run(); }

} // namespace keyloom::keywords
