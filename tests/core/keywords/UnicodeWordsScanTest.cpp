/*
 * Runs whole scans through ScanHarness to check the Unicode Words option: which words are counted,
 * how keywords match, how lengths and listings are measured, and what the classic analysis does
 * without it. A test sets the flags, and the extra keyword if it has one, before loadPage and then
 * scan; results are read afterwards from the harness. Expected words are written in UTF-8, while
 * pages and keywords are stored in the encoding under test, so small helpers convert between the
 * two.
 */
#include "ScanHarness.h"

#include "text/Conversion.h"
#include "text/Detection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace keyloom::keywords {
namespace {

// The counted words, which are kept in the page's encoding, in UTF-8.
std::map<std::string, std::int64_t> countedWords(const ScanHarness& h)
{
    // The dictionary holds encoded bytes, so the encoding is worked out from the cached text and
    // the same unicodeWords flag the scan ran with; changing that flag after the scan could decode
    // the words wrongly.
    const text::Encoding encoding =
        text::analysisEncoding(text::detectEncoding(h.cache.text()).encoding, h.flags.unicodeWords);
    // A sorted map makes the comparison independent of dictionary order. Two entries that came out
    // as the same UTF-8 word would overwrite each other, not add up.
    std::map<std::string, std::int64_t> counts;
    for (std::int64_t i = 0; i < h.words.distinctWordCount(); ++i)
        counts[text::toUtf8(h.words.dictionaryWord(i), encoding)] = h.words.dictionaryCount(i);
    return counts;
}

// Turns UTF-8 test text into stored bytes. The name must be one byName knows, because its result
// is dereferenced at once, and the text must fit the encoding, since the unencodable flag is not
// looked at here.
std::string encoded(const std::string& utf8, const char* encoding)
{
    bool unencodable = false;
    return text::fromUtf8(utf8, *text::Encoding::byName(encoding), unencodable);
}

struct LanguageCase {
    const char* what;
    std::string page; // bytes as stored
    std::map<std::string, std::int64_t> counts;
};

// Pages in UTF-8 source form, stored in the encoding each case names.
std::string page(const std::string& charset, const std::string& body)
{
    return "<html><head><meta charset=\"" + charset + "\"><title>T</title></head><body>" + body + "</body></html>";
}

TEST(UnicodeWordsScan, CountsLettersOfEveryScriptInEveryEncoding)
{
    // Literals are split after some hex escapes because a following letter from a to f would be
    // read as part of the escape: the last e of "brûlée" has to start a new literal. In the
    // ill-formed case each word that touches a broken sequence is dropped, and the two intact
    // "straße" fold to "strasse".
    const LanguageCase cases[] = {
        {"French UTF-8",
         page("utf-8", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                       "e, cr\xC3\xA8me! mp3"),
         {{"crème", 2}, {"brûlée", 1}}},
        {"German windows-1252",
         encoded(page("windows-1252", "\xC3\x9C"
                                      "bersicht \xC3\xBC"
                                      "bersicht M\xC3\xBCnchen"),
                 "windows-1252"),
         {{"übersicht", 2}, {"münchen", 1}}},
        {"Russian ISO-8859-5",
         encoded(page("iso-8859-5",
                      "\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3 \xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3 \xE2\x80\x94 "
                      "\xD1\x87\xD0\xB0\xD0\xB9"),
                 "iso-8859-5"),
         {{"пирог", 2}, {"чай", 1}}},
        {"Greek with references",
         page("utf-8", "&#x3BA;&#945;&#955;&#942; \xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE "
                       "&ldquo;\xCE\xBD\xCF\x8D\xCF\x87\xCF\x84\xCE\xB1&rdquo;"),
         {{"καλή", 2}, {"νύχτα", 1}}},
        {"Polish decomposed and composed",
         page("utf-8", "z\xC5\x82ota \xC5\xBC"
                       "aba z\xC5\x82ota"),
         {{"złota", 2}, {"żaba", 1}}},
        {"decomposed e acute matches composed", page("utf-8", "cafe\xCC\x81 caf\xC3\xA9"), {{"café", 2}}},
        {"ill-formed UTF-8 words are dropped, the rest counted",
         page("utf-8", "caf\xC3 ok\xFF\xFE \xC0\xAF stra\xC3\x9F"
                       "e stra\xC3\x9F"
                       "e \xE2\x82"),
         {{"strasse", 2}}},
        {"Japanese UTF-16LE",
         encoded(page("utf-16", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x80\x81\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"),
                 "utf-16le"),
         {{"日本語", 2}}},
    };
    for (const auto& c : cases) {
        ScanHarness h;
        h.flags.unicodeWords = 1;
        h.flags.wordsIgnoreCase = 1;
        h.flags.includeTitleWithBody = 0;
        std::string bytes = c.page;
        // The case's name decides this: one that contains "UTF-16" gets the little-endian byte
        // order mark in front, so renaming a case can change its input.
        if (std::string(c.what).find("UTF-16") != std::string::npos)
            bytes = "\xFF\xFE" + bytes;
        h.loadPage(bytes);
        h.scan();
        EXPECT_EQ(countedWords(h), c.counts) << c.what;
    }
}

struct MatchCase {
    const char* what;
    const char* encoding; // the page is stored in it
    std::string title;    // UTF-8
    std::string body;     // UTF-8
    std::string keyword;  // UTF-8, as typed
    std::int64_t bodyMatches;
    // Counted in characters, not bytes: "München" is 7, though it takes 8 bytes in UTF-8.
    std::size_t titleLength;
};

TEST(UnicodeWordsScan, MatchesAndLengthsInEveryEncoding)
{
    const MatchCase cases[] = {
        {"French windows-1252", "windows-1252",
         "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e et cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         2, 12},
        {"German UTF-8", "utf-8", "M\xC3\xBCnchen", "M\xC3\xBCnchen und M\xC3\xBCnchen", "M\xC3\xBCnchen", 2, 7},
        {"Russian ISO-8859-5", "iso-8859-5", "\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3",
         "\xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3 \xD0\xB8 \xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3",
         "\xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3", 2, 5},
        {"Greek UTF-8", "utf-8", "\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE",
         "\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE \xCE\xBD\xCF\x8D\xCF\x87\xCF\x84\xCE\xB1",
         "\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE", 1, 4},
        {"Polish UTF-8", "utf-8", "\xC5\xBC\xC3\xB3\xC5\x82w",
         "\xC5\xBC\xC3\xB3\xC5\x82w \xC5\xBC\xC3\xB3\xC5\x82w \xC5\xBC\xC3\xB3\xC5\x82w", "\xC5\xBC\xC3\xB3\xC5\x82w",
         3, 4},
        {"Japanese UTF-8", "utf-8", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC \xE6\x97\xA5\xE6\x9C\xAC",
         "\xE6\x97\xA5\xE6\x9C\xAC", 2, 2},
    };
    for (const auto& c : cases) {
        ScanHarness h;
        h.flags.unicodeWords = 1;
        h.flags.includeTitleWithBody = 0;
        h.additionalKeywords = encoded(c.keyword, c.encoding);
        // The eight characters "<title>T" of the page template give way to the case's own title.
        // This is done on the UTF-8 text, before encoding, and the position found in one call's
        // result fits the other because both build the same string.
        h.loadPage(
            encoded(page(c.encoding, c.body).replace(page(c.encoding, c.body).find("<title>T"), 8, "<title>" + c.title),
                    c.encoding));
        h.scan();
        // Stays -1 when no record carries the keyword, which tells a lost keyword from one with 0
        // matches.
        std::int64_t matches = -1;
        for (const auto& record : h.keywords.records)
            if (record.text == encoded(c.keyword, c.encoding))
                matches = record.bodyMatches;
        EXPECT_EQ(matches, c.bodyMatches) << c.what;
        // The colon in front and the word behind pin the whole number, so an expected 2 cannot be
        // met by a reported 12.
        EXPECT_NE(h.report.text().find("Title Character Length:" + std::to_string(c.titleLength) + " Characters"),
                  std::string::npos)
            << c.what;
    }
}

// Compares the keyword as stored bytes, so it has to be passed in the page's encoding; -1 means no
// such record.
std::int64_t bodyMatchesOf(const ScanHarness& h, const std::string& keyword)
{
    for (const auto& record : h.keywords.records)
        if (record.text == keyword)
            return record.bodyMatches;
    return -1;
}

struct FoldCase {
    const char* what;
    const char* encoding; // the page and keyword are stored in it
    std::string body;     // UTF-8
    std::string keyword;  // UTF-8
    bool ignoreCase;
    std::int64_t unicodeMatches;
    // Lower wherever folding needs more than ASCII. For "crème Crème CRÈME" and the keyword
    // "CRÈME" Unicode Words finds 3, but the classic matcher finds 1, because è and È are
    // different bytes that ASCII upper-casing leaves apart.
    std::int64_t classicMatches;
};

// With Unicode Words the keyword matcher folds case and composes as the word
// count does, whether it walks the word list or searches the page text; the
// classic matcher still compares ASCII upper case only.
TEST(UnicodeWordsScan, KeywordsMatchByUnicodeCaseFoldingAndNfc)
{
    const FoldCase cases[] = {
        {"French capitals", "utf-8", "cr\xC3\xA8me Cr\xC3\xA8me CR\xC3\x88ME", "CR\xC3\x88ME", true, 3, 1},
        {"German sharp s folds to ss", "utf-8",
         "Stra\xC3\x9F"
         "e stra\xC3\x9F"
         "e",
         "STRASSE", true, 2, 0},
        {"Russian in ISO-8859-5", "iso-8859-5",
         "\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3 \xD0\x9F\xD0\x98\xD0\xA0\xD0\x9E\xD0\x93",
         "\xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3", true, 2, 0},
        {"Greek final sigma", "utf-8", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 \xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
         "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83", true, 2, 0},
        {"decomposed keyword, composed page", "utf-8", "Caf\xC3\xA9 caf\xC3\xA9", "cafe\xCC\x81", true, 2, 0},
        {"decomposed page, composed keyword", "utf-8", "Cafe\xCC\x81 cafe\xCC\x81", "CAF\xC3\x89", true, 2, 0},
        {"case kept when asked, composition still", "utf-8", "Caf\xC3\xA9 caf\xC3\xA9 CAF\xC3\x89", "cafe\xCC\x81",
         false, 1, 0},
        {"windows-1252 page", "windows-1252",
         "\xC3\x9C"
         "bersicht \xC3\xBC"
         "bersicht",
         "\xC3\xBC"
         "bersicht",
         true, 2, 1},
    };
    // Eight cases run under four flag settings each, 32 scans in all. The expected count depends
    // on the unicode flag alone, so matching by word sequence and by page text must agree.
    for (const auto& c : cases)
        for (const bool wordSequence : {true, false})
            for (const bool unicode : {true, false}) {
                ScanHarness h;
                h.flags.unicodeWords = unicode ? 1 : 0;
                h.flags.keywordsIgnoreCase = c.ignoreCase ? 1 : 0;
                h.flags.matchUniqueWords = wordSequence ? 1 : 0;
                h.flags.ignoreAlphanumericWords = 0;
                h.flags.includeTitleWithBody = 0;
                const std::string keyword = encoded(c.keyword, c.encoding);
                h.additionalKeywords = keyword;
                h.loadPage(encoded(page(c.encoding, c.body), c.encoding));
                h.scan();
                EXPECT_EQ(bodyMatchesOf(h, keyword), unicode ? c.unicodeMatches : c.classicMatches)
                    << c.what << (wordSequence ? ", word sequences" : ", page text")
                    << (unicode ? ", Unicode Words" : ", classic");
            }
}

// META values and the title are compared in the same form, their character
// references decoded.
TEST(UnicodeWordsScan, MetaKeywordsAndTitleMatchFoldedAndDecoded)
{
    ScanHarness h;
    h.flags.unicodeWords = 1;
    h.flags.includeTitleWithBody = 0;
    h.loadPage("<html><head><meta charset=\"utf-8\"><title>CR&Egrave;ME br&ucirc;l&eacute;e</title>"
               "<meta name=\"keywords\" content=\"cr&egrave;me br&ucirc;l&eacute;e\"></head>"
               "<body>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
               "e</body></html>");
    h.scan();
    // The single keyword comes from the page's own META tag, as no additional one is set. The
    // assertion stops the test before records[0] is read from an empty list.
    ASSERT_EQ(h.keywords.records.size(), 1u);
    EXPECT_EQ(h.keywords.records[0].bodyMatches, 1);
    EXPECT_EQ(h.keywords.records[0].titleMatches, 1);
}

TEST(UnicodeWordsScan, UnicodeOnlyRulesLeaveTheClassicCountAlone)
{
    // "mp3" is no word under the alphanumeric rule, "\u2014" is punctuation, entity names are decoded away.
    const std::string body = "Caf\xC3\xA9 caf\xC3\xA9 mp3 \xE2\x80\x94 &rdquo;Jahr&ldquo;";
    ScanHarness unicode;
    unicode.flags.unicodeWords = 1;
    unicode.flags.wordsIgnoreCase = 1;
    unicode.flags.includeTitleWithBody = 0;
    unicode.loadPage(page("utf-8", body));
    unicode.scan();
    EXPECT_EQ(countedWords(unicode), (std::map<std::string, std::int64_t>{{"café", 2}, {"jahr", 1}}));

    // "Café" leaves no trace in this count, not even as "caf": a word that touches non-ASCII bytes
    // is dropped whole.
    ScanHarness classic;
    classic.flags.wordsIgnoreCase = 1;
    classic.flags.includeTitleWithBody = 0;
    classic.loadPage(page("utf-8", body));
    classic.scan();
    // The classic count keeps only ASCII-letter words: the entity names among them.
    EXPECT_EQ(countedWords(classic), (std::map<std::string, std::int64_t>{{"jahr", 1}, {"ldquo", 1}, {"rdquo", 1}}));
}

// Each character reference is decoded once: "&amp;eacute;" is the text
// "&eacute;", never the letter it would name if decoded again.
TEST(UnicodeWordsScan, DecodesEachReferenceOnce)
{
    struct Case {
        const char* what;
        std::string body;
        std::map<std::string, std::int64_t> counts;
    };
    // In the first case one decoding gives the text "&eacute;t&eacute;", whose letters split into
    // "eacute" twice, with the single "t" not counted. A second decoding would give "été" instead,
    // which is what the next case expects from unescaped references.
    const Case cases[] = {
        {"escaped reference stays text", "&amp;eacute;t&amp;eacute;", {{"eacute", 2}}},
        {"reference decoded", "&eacute;t&eacute; &#233;t&#xE9;", {{"\xC3\xA9t\xC3\xA9", 2}}},
        {"escaped numeric reference stays text", "&amp;#233;xy", {{"233", 1}, {"xy", 1}}},
        {"escaped less-than stays text", "ab&amp;lt;cd", {{"ab", 1}, {"lt", 1}, {"cd", 1}}},
    };
    for (const Case& c : cases) {
        ScanHarness h;
        h.flags.unicodeWords = 1;
        h.flags.wordsIgnoreCase = 1;
        h.flags.includeTitleWithBody = 0;
        h.flags.ignoreAlphanumericWords = 0;
        h.loadPage(page("utf-8", c.body));
        h.scan();
        EXPECT_EQ(countedWords(h), c.counts) << c.what;
    }

    // The classic analysis keeps its own entity step: "&amp;eacute;" is "&eacute;" there too.
    ScanHarness classic;
    classic.flags.wordsIgnoreCase = 1;
    classic.flags.includeTitleWithBody = 0;
    classic.loadPage(page("utf-8", "&amp;eacute;t&amp;eacute;"));
    classic.scan();
    EXPECT_EQ(classic.decoder.strippedBody, "&eacute;t&eacute;");
}

TEST(UnicodeWordsScan, UnicodeWordsTitleLengthCountsCharacters)
{
    ScanHarness h;
    h.flags.unicodeWords = 1;
    // The five Cyrillic letters take ten bytes, so a byte count would report 10. No charset is
    // declared, which leaves the encoding to detection.
    h.loadPage("<html><head><title>\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3</title></head><body>x</body></html>");
    h.scan();
    EXPECT_NE(h.report.text().find("Title Character Length:5 Characters"), std::string::npos);
}

TEST(UnicodeWordsScan, UnicodeWordsGivesAUtf16PageItsBytesBack)
{
    ScanHarness h;
    h.flags.unicodeWords = 1;
    h.flags.includeTitleWithBody = 0;
    // The lone last byte makes the length odd, so it is no whole UTF-16 unit. Converting the page
    // to UTF-8 and back could not be relied on to restore it, yet the cache must end up with
    // exactly these bytes.
    const std::string bytes = "\xFF\xFE" +
                              encoded(page("utf-16", "Stra\xC3\x9F"
                                                     "e"),
                                      "utf-16le") +
                              "\xD8";
    h.loadPage(bytes);
    h.scan();
    EXPECT_EQ(h.cache.text(), bytes);
    // With wordsIgnoreCase not set the word keeps its capital and its ß, unlike the folded
    // "strasse" above.
    EXPECT_EQ(countedWords(h), (std::map<std::string, std::int64_t>{{"Straße", 1}}));
}

TEST(UnicodeWordsScan, ListingsArePaddedByCharacters)
{
    ScanHarness h;
    h.flags.unicodeWords = 1;
    h.flags.reportWordCount = 1;
    h.flags.includeTitleWithBody = 0;
    h.loadPage(page("utf-8", "\xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3 abcdef"));
    h.scan();
    // "1 - пирог" and "1 - abcdef" start in one column and end padded to one width.
    const std::string& report = h.report.text();
    // One space of padding brings the five letters of the Cyrillic word to the six of "abcdef".
    // Padding by bytes would treat it as ten wide and leave the columns ragged.
    const std::size_t cyrillic = report.find("1 - \xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3 \r\n");
    const std::size_t latin = report.find("1 - abcdef\r\n");
    ASSERT_NE(cyrillic, std::string::npos) << report;
    ASSERT_NE(latin, std::string::npos) << report;
    // Distance from the start of the line: the 2 is the length of the line break itself. A break
    // at 10 and an entry at 20 give column 8. It needs a line break before the entry.
    const auto column = [&](std::size_t at) { return at - report.rfind("\r\n", at) - 2; };
    EXPECT_EQ(column(cyrillic), column(latin));
}

} // namespace
} // namespace keyloom::keywords
